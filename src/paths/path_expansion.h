// Shortcut targets into host panels: a shortcut's one or two targets are
// resolved to directories (environment and registry references, masks and a
// sub-path searched below them, the nearest existing directory for a path
// that has gone, another plugin's path typed into the command line) and the
// host's panels are set to them. A failed resolution leaves its panel as it
// was; nothing here writes to the store. Texts are ANSI; what goes to the
// host is converted to OEM at the last moment.
#pragma once

#include <string>

#include "paths/environment_target.h"
#include "paths/local_target.h"
#include "paths/panel_context.h"
#include "paths/registry_target.h"
#include "paths/target_placement.h"
#include "store/shortcut.h"
#include "store/shortcut_value.h"

namespace tavrin::paths {

// Sets the panels to the shortcut's targets, with subPath searched below
// each. Not mirrored, the first target goes to the left panel and the
// second to the right one, and a lone target to the active panel; mirrored,
// the other way round, and a lone target to the passive panel. A shortcut
// that is not stored but whose name is an existing path stands for that
// path (tested in services.files). When it is neither, nothing changes.
void OpenShortcut(PanelContext& panel, const store::Shortcut& shortcut,
                  const std::string& subPath, bool mirrored,
                  const FileServices& services = FileServices());

// Resolves one target and sets the panel that placement names to it, then
// closes the catalog panel when placement asks for that. target.path may be
// rewritten (local targets: the directory chosen). False when the target
// could not be resolved; the panel is then as it was.
bool ApplyTarget(PanelContext& panel, store::ShortcutTarget& target,
                 const std::string& subPath, const TargetPlacement& placement,
                 const FileServices& services = FileServices());

// Sets the active panel to directory as it is, whether it exists or not
// (the host decides), and closes the catalog panel the request came from.
void OpenPathInActivePanel(PanelContext& panel, const std::string& directory);

// The "%" command: the directory an environment reference stands for, with
// suffix in the place of the sub-path, in the active panel. When the
// reference resolves to nothing, nothing changes.
void OpenEnvironmentReference(PanelContext& panel, const std::string& text,
                              const std::string& suffix,
                              const FileServices& services = FileServices());

}  // namespace tavrin::paths
