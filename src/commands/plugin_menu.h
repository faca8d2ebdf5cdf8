// The plugins-menu door: the plugin's menu of the host's plugins menu, which
// opens the catalog panel or runs a command typed in a dialog.
#pragma once

#include "abi/plugin_interface.h"
#include "platform/page_text.h"

namespace tavrin::commands {

// Where a command line goes: the command-line door, or a stand-in for it.
using CommandLineDoor = far::HANDLE (*)(const platform::OemText& line);

// Shows the plugin's menu and runs the choice, handing a typed command to
// OpenFromCommandLine. Returns a panel handle, or INVALID_HANDLE_VALUE when
// no panel was opened.
far::HANDLE PluginMenu();
// The same with the command line handed to door.
far::HANDLE PluginMenu(CommandLineDoor door);

// The command line a typed text stands for: the text itself when it holds a
// colon; otherwise firstPrefix (and the colon that ends a prefix, when it
// lacks one) in front of it. An empty prefix adds nothing.
platform::OemText CommandLineOf(const platform::OemText& typed,
                                const platform::OemText& firstPrefix);

}  // namespace tavrin::commands
