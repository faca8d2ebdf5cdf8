#include "commands/executor.h"

namespace tavrin::commands {

// This door opens nothing yet: the command executor is still to come.
far::HANDLE OpenFromCommandLine(const std::string&) {
  return far::InvalidHandle();
}

}  // namespace tavrin::commands
