// Another plugin's path ("ftp:server/dir"): typed into the host's command
// line by posted keys, which the host plays after the plugin returns.
#pragma once

#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "paths/target_placement.h"

namespace tavrin::paths {

// The keys that type path (OEM, as the host's keys carry characters) for
// the active panel, or, after a Tab, for the passive one; a passive path
// without bothPanels is followed by a Tab back and the plugin's first
// command prefix, so the active panel is again the one it was. Each
// character is its own key code; Tab is 9, Enter 13.
std::vector<far::DWORD> PluginPathKeys(const std::string& path,
                                       const TargetPlacement& placement,
                                       const std::string& firstPrefix);

// Posts PluginPathKeys for the path (ANSI), with the first prefix of the
// settings, both in OEM.
void PostPluginPath(const std::string& path, const TargetPlacement& placement);

}  // namespace tavrin::paths
