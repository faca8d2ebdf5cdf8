// Where a resolved target is shown: the panel it goes to, whether the
// shortcut gives the other panel a target too, and whether the catalog panel
// that the request came from closes once the panel is set.
#pragma once

namespace tavrin::paths {

struct TargetPlacement {
  // The active panel; otherwise the passive one.
  bool toActive = false;
  // The shortcut has a target for each panel, so a plugin path typed for
  // the passive panel is followed by the active panel's own.
  bool bothPanels = false;
  // The catalog panel closes after its panel is set (not for a plugin path,
  // whose keys the host plays only after the plugin returns).
  bool closePanel = false;
};

}  // namespace tavrin::paths
