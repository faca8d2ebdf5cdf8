// The process environment.
#pragma once

#include <string>
#include <vector>

namespace tavrin::platform {

// Every NAME=VALUE entry in the system's order (GetEnvironmentStringsA).
std::vector<std::string> EnvironmentEntries();

// ExpandEnvironmentStringsA: %NAME% replaced by the variable's value (the
// name compared without regard to case); an unknown name stays as it is,
// with its signs, and a "%" that nothing closes stays too.
std::string ExpandEnvironmentText(const std::string& text);

}  // namespace tavrin::platform
