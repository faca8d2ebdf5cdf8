#include "commands/plugin_menu.h"

namespace tavrin::commands {

// This door opens nothing yet: the plugin menu is still to come.
far::HANDLE PluginMenu() { return far::InvalidHandle(); }

}  // namespace tavrin::commands
