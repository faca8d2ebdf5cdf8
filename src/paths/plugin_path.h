// Another plugin's path ("ftp:server/dir"): typed into the host's command
// line by posted keys, which the host plays after the plugin returns.
#pragma once

#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "paths/target_placement.h"
#include "platform/page_text.h"

namespace tavrin::paths {

// The keys that type path (in the host's page, as its keys carry
// characters) for the active panel, or, after a Tab, for the passive one; a
// passive path without bothPanels is followed by a Tab back and the
// plugin's first command prefix, so the active panel is again the one it
// was. Each character is its own key code; Tab is 9, Enter 13.
std::vector<far::DWORD> PluginPathKeys(const platform::OemText& path,
                                       const TargetPlacement& placement,
                                       const platform::OemText& firstPrefix);

// Posts PluginPathKeys for the path, with the first prefix of the settings
// (which keep it in OEM).
void PostPluginPath(const platform::AnsiText& path,
                    const TargetPlacement& placement);

}  // namespace tavrin::paths
