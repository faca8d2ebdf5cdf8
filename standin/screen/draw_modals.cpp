// Menus, messages and dialogs as the host draws them over the desktop:
// a blank margin cleared around a double box, the title centred on its top
// line, and the contents placed as the real host places them (sizes and
// centring measured on FAR 2.0 under Wine at 120x40).
#include <algorithm>
#include <cstring>

#include "screen/draw.h"

namespace standin::screen {

namespace {

using namespace glyph;

// The blank margin the host clears around a menu's box and a message's.
constexpr int kMenuMarginColumns = 2;
constexpr int kMessageMarginColumns = 3;
// A menu's box keeps off the first two rows and the last two.
constexpr int kMenuTopRow = 2;
// The widest message leaves this many more columns on each side.
constexpr int kMessageSpareColumns = 2;
// A message's box: two frame columns and a blank one inside each.
constexpr int kMessageChrome = 4;

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// Draws a text with its hot key: '&' is not drawn, the letter after it is
// marked.
void PutWithHotKey(Screen& screen, int row, int column,
                   const std::string& text) {
  screen.Put(row, column, layout::WithoutHotKey(text));
  const int key = HotKeyIndex(text);
  if (key >= 0) screen.SetMark(row, column + key, 1, Mark::HotKey);
}

// The buttons of a message on one row, one blank between them; the first
// is the default one.
std::vector<std::string> ButtonTexts(const std::vector<std::string>& buttons) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    shown.push_back((i == 0 ? "{ " : "[ ") + layout::WithoutHotKey(buttons[i]) +
                    (i == 0 ? " }" : " ]"));
  return shown;
}

}  // namespace

int HotKeyIndex(const std::string& text) {
  int drawn = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++drawn) {
    if (text[i] != '&' || i + 1 >= text.size()) continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return drawn;
  }
  return -1;
}

namespace {

// The text a menu row shows: without its '&' unless the menu shows them.
std::string MenuText(const MenuView& menu, const MenuRow& row) {
  return menu.showAmpersand ? row.text : layout::WithoutHotKey(row.text);
}

// The row the host selects when the menu opens: the first marked one, else
// the first that is not a separator.
int SelectedRow(const MenuView& menu) {
  for (std::size_t i = 0; i < menu.rows.size(); ++i)
    if (menu.rows[i].selected && !menu.rows[i].separator)
      return static_cast<int>(i);
  for (std::size_t i = 0; i < menu.rows.size(); ++i)
    if (!menu.rows[i].separator) return static_cast<int>(i);
  return -1;
}

void DrawMenuRow(Screen& screen, const MenuView& menu, std::size_t i, int y,
                 int x1, int x2, bool selected) {
  const MenuRow& row = menu.rows[i];
  if (row.separator) {
    screen.Fill(y, x1 + 1, x2 - x1 - 1, kSingleH);
    screen.Put(y, x1, std::string(1, kDoubleVSingleRight));
    screen.Put(y, x2, std::string(1, kDoubleVSingleLeft));
    return;
  }
  if (row.checked) {
    screen.Put(
        y, x1 + 1,
        std::string(
            1, row.checked == 1 ? kCheck : static_cast<char>(row.checked)));
  }
  if (selected) screen.SetMark(y, x1 + 1, x2 - x1 - 1, Mark::Cursor);
  if (menu.showAmpersand)
    screen.Put(y, x1 + 3, row.text);
  else
    PutWithHotKey(screen, y, x1 + 3, row.text);
}

// The scroll bar of a menu with more rows than it shows, on its right
// frame: arrows at both ends, the thumb's length and place in the track
// as the part of the rows shown and the first of them.
void DrawScrollBar(Screen& screen, int x, int top, int bottom, int first,
                   int shown, int total) {
  screen.Put(top, x, std::string(1, kScrollUp));
  screen.Put(bottom, x, std::string(1, kScrollDown));
  const int track = bottom - top - 1;
  const int thumb = std::max(track * shown / total, 1);
  const int at =
      total > shown
          ? (first * (track - thumb) + (total - shown) / 2) / (total - shown)
          : 0;
  for (int i = 0; i < track; ++i)
    screen.Put(top + 1 + i, x,
               std::string(
                   1, i >= at && i < at + thumb ? kScrollThumb : kScrollTrack));
}

}  // namespace

Drawn DrawMenu(Screen& screen, const MenuView& menu,
               const layout::ShowText& show) {
  // The widest of the rows, and of the title and bottom line with a blank
  // on each side; the box adds its frame, a mark column and blanks.
  int widest = std::max(Length(menu.title), Length(menu.bottom)) + 2;
  std::vector<layout::MenuLine> lines = {{"title", menu.title},
                                         {"bottom", menu.bottom}};
  for (std::size_t i = 0; i < menu.rows.size(); ++i) {
    if (menu.rows[i].separator) continue;
    widest = std::max(widest, Length(MenuText(menu, menu.rows[i])));
    lines.push_back({"row " + std::to_string(i), menu.rows[i].text});
  }
  const int width = widest + 5;
  const int total = static_cast<int>(menu.rows.size());
  // Centred, but never above the third row or below the third from the
  // bottom: a longer menu shows what fits, with a scroll bar.
  const int x1 = std::max((screen.Width() - width) / 2, 0);
  const int y1 = std::max((screen.Height() - 1 - (total + 2)) / 2, kMenuTopRow);
  const int x2 = x1 + width - 1;
  const int y2 = std::min(y1 + total + 1, screen.Height() - 1 - kMenuTopRow);
  const int shown = std::max(y2 - y1 - 1, 0);
  Drawn drawn{x1 - kMenuMarginColumns, y1 - 1, x2 + kMenuMarginColumns, y2 + 1,
              layout::MenuFaults(lines, show, screen.Width())};
  screen.Clear(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
  screen.Frame(x1, y1, x2, y2, true);
  screen.Title(y1, x1 + 1, x2 - 1, menu.title);
  screen.Title(y2, x1 + 1, x2 - 1, menu.bottom);
  // The first row shown keeps the selected one in sight.
  const int selected = SelectedRow(menu);
  const int first = selected >= shown ? selected - shown + 1 : 0;
  for (int i = first; i < total && i < first + shown; ++i) {
    DrawMenuRow(screen, menu, static_cast<std::size_t>(i), y1 + 1 + i - first,
                x1, x2, i == selected);
  }
  if (shown < total && shown > 1)
    DrawScrollBar(screen, x2, y1 + 1, y2 - 1, first, shown, total);
  return drawn;
}

Drawn DrawMessage(Screen& screen, const MessageView& message,
                  const layout::ShowText& show) {
  const std::vector<std::string> buttons = ButtonTexts(message.buttons);
  int buttonsWidth = -1;
  for (const std::string& button : buttons) buttonsWidth += Length(button) + 1;
  // The widest line the screen leaves room for; a longer one is cut.
  const int room = screen.Width() -
                   2 * (kMessageMarginColumns + kMessageSpareColumns) -
                   kMessageChrome;
  int inner = std::max(Length(message.title) + 2, buttonsWidth);
  Drawn drawn;
  for (const std::string& line : message.lines) {
    inner = std::max(inner, Length(line));
    if (Length(line) > room)
      drawn.faults.push_back("message line \"" + show(line) + "\" is " +
                             std::to_string(line.size()) +
                             " columns wide; the screen leaves " +
                             std::to_string(room));
  }
  inner = std::min(inner, room);
  const int width = inner + kMessageChrome;
  const int height =
      static_cast<int>(message.lines.size()) + 2 + (buttons.empty() ? 0 : 2);
  const int x1 = (screen.Width() - width) / 2;
  const int y1 = std::max((screen.Height() - height) / 2, 0);
  const int x2 = x1 + width - 1;
  const int y2 = y1 + height - 1;
  drawn.x1 = x1 - kMessageMarginColumns;
  drawn.y1 = y1 - 1;
  drawn.x2 = x2 + kMessageMarginColumns;
  drawn.y2 = y2 + 1;
  screen.Clear(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
  screen.Frame(x1, y1, x2, y2, true);
  screen.Title(y1, x1 + 1, x2 - 1, message.title);
  for (std::size_t i = 0; i < message.lines.size(); ++i) {
    const std::string line =
        message.lines[i].substr(0, static_cast<std::size_t>(inner));
    const int x =
        message.leftAlign ? x1 + 2 : x1 + 2 + (inner - Length(line)) / 2;
    screen.Put(y1 + 1 + static_cast<int>(i), x, line);
  }
  if (!buttons.empty()) {
    screen.Fill(y2 - 2, x1 + 1, width - 2, kSingleH);
    screen.Put(y2 - 2, x1, std::string(1, kDoubleVSingleRight));
    screen.Put(y2 - 2, x2, std::string(1, kDoubleVSingleLeft));
    int x = x1 + 2 + (inner - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      screen.Put(y2 - 1, x, buttons[i], i == 0 ? Mark::Focus : Mark::None);
      const int key = HotKeyIndex(message.buttons[i]);
      if (key >= 0) screen.SetMark(y2 - 1, x + 2 + key, 1, Mark::HotKey);
      x += Length(buttons[i]) + 1;
    }
  }
  if (message.warning)
    for (int row = y1; row <= y2; ++row)
      for (int column = x1; column <= x2; ++column)
        if (screen.MarkAt(row, column) == Mark::None)
          screen.SetMark(row, column, 1, Mark::Warning);
  return drawn;
}

Drawn DrawDialog(Screen& screen, int x1, int y1, int x2, int y2,
                 const std::vector<far::FarDialogItem>& items,
                 const layout::ShowText& show) {
  int width = x2 - x1 + 1, height = y2 - y1 + 1;
  if (x1 == -1 && y1 == -1) {
    width = x2;
    height = y2;
    x1 = (screen.Width() - width) / 2;
    y1 = std::max((screen.Height() - 1 - height) / 2, 0);
  }
  Drawn drawn{x1, y1, x1 + width - 1, y1 + height - 1,
              layout::LayoutFaults(items, width, height, show)};
  screen.Clear(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
  const std::vector<layout::DrawnItem> placed = layout::LayOut(items, width);
  for (const layout::DrawnItem& item : placed) {
    const far::FarDialogItem& source = items[item.index];
    const int x = x1 + item.x1, y = y1 + item.y1;
    const std::string data(source.Data,
                           strnlen(source.Data, sizeof source.Data));
    switch (source.Type) {
      case far::DI_SINGLEBOX:
      case far::DI_DOUBLEBOX:
        screen.Frame(x, y, x1 + item.x2, y1 + item.y2,
                     source.Type == far::DI_DOUBLEBOX);
        // A box of one row is a line, its title centred on it as well.
        screen.Title(y, x + 1, x1 + item.x2 - 1, item.shown);
        break;
      case far::DI_TEXT:
        screen.Put(y, x, item.shown);
        if (HotKeyIndex(data) >= 0 && HotKeyIndex(data) < Length(item.shown))
          screen.SetMark(y, x + HotKeyIndex(data), 1, Mark::HotKey);
        break;
      case far::DI_CHECKBOX:
        screen.Put(y, x, source.Param.Selected ? "[x] " : "[ ] ");
        PutWithHotKey(screen, y, x + 4, data);
        break;
      case far::DI_BUTTON:
        screen.Put(y, x, source.DefaultButton ? "{ " : "[ ");
        PutWithHotKey(screen, y, x + 2, data);
        screen.Put(y, x + Length(item.shown) - 2,
                   source.DefaultButton ? " }" : " ]");
        break;
      case far::DI_EDIT: {
        const int w = std::max(item.x2 - item.x1 + 1, 0);
        screen.Put(y, x, data.substr(0, static_cast<std::size_t>(w)));
        if (source.Flags & far::DIF_HISTORY)
          screen.Put(y, x + w, std::string(1, kHistoryArrow));
        break;
      }
      default:
        break;
    }
    if (source.Focus)
      for (const layout::Span& span : item.cells)
        screen.SetMark(y1 + span.row, x1 + span.left,
                       span.right - span.left + 1, Mark::Focus);
  }
  return drawn;
}

}  // namespace standin::screen
