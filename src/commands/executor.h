// The command-line door: a line typed after one of the plugin's prefixes,
// parsed and carried out. The prefix word plays no part: a line typed with
// cd: and the same line typed with cc: do the same.
#pragma once

#include <string>

#include "abi/plugin_interface.h"
#include "grammar/grammar.h"
#include "platform/page_text.h"

namespace tavrin::commands {

// Runs the command in oemLine (the whole line, prefix included, in OEM).
// A line that names no catalog panel is carried out on the host's own panels;
// the result is then INVALID_HANDLE_VALUE, as it is for a line that matches
// no command. A line with no operand, or one naming a catalog and no
// shortcut (cd:work/), opens the catalog panel there and gives its handle.
far::HANDLE OpenFromCommandLine(const platform::OemText& line);

// Carries out a parsed command on the host's panels (the active one and the
// passive one). Menus, prompts and panel changes are those of the searches,
// choices, store operations and jumps it calls; a cancelled choice or prompt
// ends the command with nothing changed.
void ExecuteCommand(const grammar::ParsedCommand& command);

}  // namespace tavrin::commands
