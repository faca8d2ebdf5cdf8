// The command-line door: a line typed after one of the plugin's prefixes.
#pragma once

#include <string>

#include "host/abi/plugin_interface.h"

namespace tavrin::commands {

// Runs the command in oemLine (the whole line, prefix included, in OEM).
// Returns a panel handle, or INVALID_HANDLE_VALUE when the work was done on
// the host's own panels or nothing was done.
far::HANDLE OpenFromCommandLine(const std::string& oemLine);

}  // namespace tavrin::commands
