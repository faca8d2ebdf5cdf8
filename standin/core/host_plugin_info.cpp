// A plugin panel's description in the canonical lines scenarios check, and
// the user's change of a panel's view mode.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

namespace {

// The key bar's seven rows of labels and the modifiers they stand for.
struct KeyBarRow {
  const char* modifiers;
  // Points to the row's twelve label pointers, F1 to F12; a null entry means the key has no label.
  char* const* labels;
};

}  // namespace

void HostCore::Impl::DescribePluginInfo(const far::OpenPluginInfo& info,
                                        Panel* panel) {
  std::vector<std::string>& lines = panel->pluginInfo;
  lines.clear();
  lines.push_back("format " + QOrNull(info.Format));
  const int start = info.StartPanelMode;
  lines.push_back("startmode " + (start == 0 ? std::string("none")
                                  : start >= '0' && start <= '9'
                                      ? std::string(1, static_cast<char>(start))
                                      : Hex(static_cast<far::DWORD>(start))));
  panel->pluginModeTypes.assign(kViewModes, std::string());
  panel->pluginModeWidths.assign(kViewModes, std::string());
  panel->pluginModeTitles.assign(kViewModes, std::vector<std::string>());
  panel->pluginKeyBar.clear();
  for (int m = 0; m < info.PanelModesNumber && info.PanelModesArray; ++m) {
    const far::PanelMode& mode = info.PanelModesArray[m];
    const std::size_t at = static_cast<std::size_t>(m);
    if (m < kViewModes && mode.ColumnTypes)
      panel->pluginModeTypes[at] = mode.ColumnTypes;
    if (m < kViewModes && mode.ColumnWidths)
      panel->pluginModeWidths[at] = mode.ColumnWidths;
    std::string line;
    if (mode.ColumnTypes) line += " types=" + Q(mode.ColumnTypes);
    if (mode.ColumnWidths) line += " widths=" + Q(mode.ColumnWidths);
    if (mode.ColumnTitles) {
      line += " titles=";
      // One title per column type.
      const std::string types = mode.ColumnTypes ? mode.ColumnTypes : "";
      const std::size_t columns = 1 + static_cast<std::size_t>(std::count(
                                          types.begin(), types.end(), ','));
      for (std::size_t c = 0; c < columns; ++c) {
        line += (c ? "," : "") + QOrNull(mode.ColumnTitles[c]);
        if (m < kViewModes)
          panel->pluginModeTitles[at].push_back(
              mode.ColumnTitles[c] ? mode.ColumnTitles[c] : "");
      }
    }
    if (mode.FullScreen) line += " fullscreen";
    if (!line.empty()) lines.push_back("mode " + std::to_string(m) + line);
  }
  if (info.PanelModesNumber > 0 && !info.PanelModesArray) {
    lines.push_back("modes " + std::to_string(info.PanelModesNumber) +
                    " (no list)");
  }
  if (!info.KeyBar) return;
  const far::KeyBarTitles& bar = *info.KeyBar;
  const KeyBarRow rows[] = {{"", bar.Titles},
                            {"Ctrl+", bar.CtrlTitles},
                            {"Alt+", bar.AltTitles},
                            {"Shift+", bar.ShiftTitles},
                            {"Ctrl+Shift+", bar.CtrlShiftTitles},
                            {"Alt+Shift+", bar.AltShiftTitles},
                            {"Ctrl+Alt+", bar.CtrlAltTitles}};
  std::string line;
  for (const KeyBarRow& row : rows) {
    for (int key = 0; key < 12; ++key) {
      if (!row.labels[key]) continue;
      if (!*row.modifiers)
        panel->pluginKeyBar.emplace_back(key, row.labels[key]);
      line += std::string(" ") + row.modifiers + "F" + std::to_string(key + 1) +
              "=" + Q(row.labels[key]);
    }
  }
  lines.push_back("keybar" + line);
}

// The new mode is stored before the module hears of it, so a Control query made during the event
// already sees it. A file panel sends no event.
void HostCore::Impl::ChangeViewMode(Side side, int mode) {
  Panel& panel = At(side);
  panel.viewMode = mode;
  Record("(view mode " + std::to_string(mode) + ")");
  if (!panel.IsPlugin()) return;
  // The host's own columns stand where the plugin gave none.
  std::string types = "N,S,D,T";
  // The range check covers a mode outside the stored list, which is also empty until the plugin's
  // description has been read.
  if (mode >= 0 && mode < static_cast<int>(panel.pluginModeTypes.size()) &&
      !panel.pluginModeTypes[static_cast<std::size_t>(mode)].empty()) {
    types = panel.pluginModeTypes[static_cast<std::size_t>(mode)];
  }
  CallProcessEvent(panel.plugin, far::FE_CHANGEVIEWMODE, types);
}

void HostCore::ChangeViewMode(Side side, int mode) {
  impl_->ChangeViewMode(side, mode);
}

}  // namespace standin
