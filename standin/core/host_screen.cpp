// The host's screen drawn from its state: the desktop (standin/screen)
// from the panels, the command line and the active panel's key bar, and
// each menu, message and dialog drawn over it when the plugin shows one.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

namespace {

// The host's key bar over a file panel, in English: the texts of its other
// languages are not known here and not drawn.
const char* const kHostKeyBar[12] = {"Help",   "UserMn", "View",   "Edit",
                                     "Copy",   "RenMov", "MkFold", "Delete",
                                     "ConfMn", "Quit",   "Plugin", "Screen"};

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The columns of the panel's view mode: the plugin's where it gave them,
// else the host's medium mode, two name columns.
std::vector<screen::Column> PanelColumns(const Panel& panel) {
  const std::size_t mode = static_cast<std::size_t>(panel.viewMode);
  std::string types = "N,N", widths = "0,0";
  std::vector<std::string> titles;
  if (panel.IsPlugin() && mode < panel.pluginModeTypes.size() &&
      !panel.pluginModeTypes[mode].empty()) {
    types = panel.pluginModeTypes[mode];
    widths = mode < panel.pluginModeWidths.size() ? panel.pluginModeWidths[mode]
                                                  : std::string();
    if (mode < panel.pluginModeTitles.size())
      titles = panel.pluginModeTitles[mode];
  }
  const std::vector<std::string> typeList = SplitCommas(types);
  const std::vector<std::string> widthList = SplitCommas(widths);
  std::vector<screen::Column> columns;
  for (std::size_t c = 0; c < typeList.size(); ++c) {
    screen::Column column;
    column.type = typeList[c];
    if (c < widthList.size()) column.width = std::atoi(widthList[c].c_str());
    if (c < titles.size()) column.title = titles[c];
    columns.push_back(column);
  }
  return columns;
}

}  // namespace

screen::Screen HostCore::Impl::DrawDesktop() {
  screen::DesktopView view;
  // A file panel shows its folder as it is now, as the real host re-reads a
  // folder that changed; the host's own listing is left as it was.
  Panel listed[2] = {panels_[0], panels_[1]};
  for (int s = 0; s < 2; ++s) {
    Panel& panel = listed[s];
    if (!panel.IsPlugin()) ListDirectory(panel, true);
    screen::PanelView& shown = view.panels[s];
    shown.title = panel.IsPlugin() ? panel.pluginTitle : panel.directory;
    shown.active = SideIndex(active_) == s;
    shown.sortMark = sortMode_[s] == kSmName ? 'n' : 0;
    shown.columns = PanelColumns(panel);
    shown.items = &panel.items;
    shown.selected = &panel.selected;
    shown.current = panel.currentItem;
    shown.top = panel.topItem;
    shown.sizesKnown = panel.IsPlugin();
    // The real host groups digits by the Windows locale: a comma in the
    // English one (OEM 437); the others are not known here.
    shown.thousands = text_.CodePage() == 437 ? ',' : 0;
  }
  const Panel& active = panels_[SideIndex(active_)];
  view.promptFolder =
      active.IsPlugin() ? active.pluginCurDir : active.directory;
  view.commandLine = commandLine_;
  if (language_ == kHostTextLanguage)
    for (int key = 0; key < 12; ++key) view.keyBar[key] = kHostKeyBar[key];
  if (active.IsPlugin())
    for (const auto& label : active.pluginKeyBar)
      view.keyBar[label.first] = label.second;
  screen::Screen drawn(screenWidth_, screenHeight_);
  screen::DrawDesktop(drawn, view);
  return drawn;
}

namespace {

HostCore::DrawnModal Keep(const char* kind, const screen::Screen& drawn,
                          const screen::Drawn& where) {
  HostCore::DrawnModal modal;
  modal.kind = kind;
  modal.screen = drawn;
  modal.x1 = where.x1;
  modal.y1 = where.y1;
  modal.x2 = where.x2;
  modal.y2 = where.y2;
  modal.faults = where.faults;
  return modal;
}

}  // namespace

void HostCore::Impl::ShowMenu(const screen::MenuView& menu) {
  screen::Screen drawn = DrawDesktop();
  const screen::Drawn where = screen::DrawMenu(
      drawn, menu, [this](const std::string& oem) { return U(oem); });
  drawn_.push_back(Keep("menu", drawn, where));
}

void HostCore::Impl::ShowMessage(const screen::MessageView& message) {
  screen::Screen drawn = DrawDesktop();
  const screen::Drawn where = screen::DrawMessage(
      drawn, message, [this](const std::string& oem) { return U(oem); });
  drawn_.push_back(Keep("message", drawn, where));
}

void HostCore::Impl::ShowDialog(int x1, int y1, int x2, int y2,
                                const far::FarDialogItem* items, int count) {
  screen::Screen drawn = DrawDesktop();
  const screen::Drawn where =
      screen::DrawDialog(drawn, x1, y1, x2, y2,
                         std::vector<far::FarDialogItem>(items, items + count),
                         [this](const std::string& oem) { return U(oem); });
  drawn_.push_back(Keep("dialog", drawn, where));
}

void HostCore::Impl::Answered(const std::string& words) {
  if (!drawn_.empty()) drawn_.back().answer = words;
}

void HostCore::SetScreenSize(int width, int height) {
  impl_->screenWidth_ = width;
  impl_->screenHeight_ = height;
}

screen::Screen HostCore::DrawScreen() const { return impl_->DrawDesktop(); }

std::vector<std::string> HostCore::ScreenLines(bool marks) const {
  return screen::ScreenLines(impl_->DrawDesktop(), impl_->text_, marks);
}

std::vector<std::string> HostCore::ScreenLines(const DrawnModal& modal,
                                               bool marks) const {
  return screen::ScreenLines(modal.screen, impl_->text_, marks);
}

std::vector<std::string> HostCore::BoxLines(const DrawnModal& modal,
                                            bool marks) const {
  return screen::RegionLines(modal.screen, impl_->text_, modal.x1, modal.y1,
                             modal.x2, modal.y2, marks);
}

std::vector<HostCore::DrawnModal> HostCore::TakeDrawn() {
  std::vector<DrawnModal> drawn;
  drawn.swap(impl_->drawn_);
  return drawn;
}

}  // namespace standin
