// The panel description handed to the host: title, flags, the ten panel
// modes with the start mode from the PANEL_MODE setting, and the key bar.
#pragma once

#include <string>

#include "abi/plugin_interface.h"
#include "platform/page_text.h"

namespace tavrin::panel {

constexpr far::DWORD kPanelFlags =
    far::OPIF_USEFILTER | far::OPIF_USEHIGHLIGHTING | far::OPIF_ADDDOTS |
    far::OPIF_RAWSELECTION | far::OPIF_SHOWNAMESONLY |
    far::OPIF_SHOWRIGHTALIGNNAMES | far::OPIF_SHOWPRESERVECASE;
constexpr int kPanelModeCount = 10;
// The view mode taken for a PANEL_MODE setting outside 0 to 9.
constexpr int kDefaultPanelMode = 6;

// The view mode a PANEL_MODE setting stands for.
int PanelModeOf(int setting);

// Fills the fields the panel sets; the others keep what the host passed.
// title receives "Tavrin:" and the catalog path and must outlive the host's
// use of the description, as must catalogPath.
void FillOpenPluginInfo(const platform::OemText& catalogPath,
                        std::string* title, far::OpenPluginInfo* info);

}  // namespace tavrin::panel
