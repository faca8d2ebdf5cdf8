// A line of a scenario that cannot be carried out ends the scenario with a
// message: thrown by the line's player, caught by the runner.
#pragma once

#include <string>

namespace standin {

struct ScenarioError {
  std::string message;
};

[[noreturn]] inline void Throw(const std::string& message) {
  throw ScenarioError{message};
}

}  // namespace standin
