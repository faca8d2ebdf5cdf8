// The plugins-menu door: the plugin's menu of the host's plugins menu.
#pragma once

#include "host/abi/plugin_interface.h"

namespace tavrin::commands {

// Shows the plugin's menu and runs the choice. Returns a panel handle, or
// INVALID_HANDLE_VALUE when no panel was opened.
far::HANDLE PluginMenu();

}  // namespace tavrin::commands
