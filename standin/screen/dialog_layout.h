// The host's drawing rules for dialog items and menus, as the layout tests
// need them: where each item of a FarDialogItem array lands and what it
// shows, and the faults of a layout (items that overlap or touch on a row, a
// text cut at its width, an item outside its box or outside the dialog, a
// box title wider than its box, a menu line wider than the smallest screen).
// Texts are OEM bytes, one column each.
//
// The rules, as the host draws:
// - a check box is "[x] " and its text without the hot-key '&', from X1;
// - a button is "[ text ]", its text without the '&';
// - a text with X2 given (non-zero) is cut to X2 - X1 + 1 characters
//   counting the '&', then drawn without it; without X2 it runs its length;
// - an edit line spans X1..X2, and its history arrow takes the column after;
// - a box spans its rectangle (a one-row box is a line), its title centred
//   on the top row between the corners with a blank column on each side; an
//   item placed inside a box lies in its interior;
// - items flagged kCenterGroup that follow each other on one row are
//   centred in the dialog as a group, one blank column between them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "abi/plugin_interface.h"

namespace standin::screen::layout {

// The host's flag that centres consecutive items of one row as a group.
inline constexpr far::DWORD kCenterGroup = 0x00004000;

// The narrowest screen the host runs on, and an allowance for what a menu's
// frame, its margins and its mark column take of it.
inline constexpr int kScreenColumns = 80;
inline constexpr int kMenuFrameColumns = 6;

// Turns an OEM text into one a failure message can show.
using ShowText = std::function<std::string(const std::string&)>;

// Cells on one row, from column left to column right.
struct Span {
  int row;
  int left;
  int right;
};

// One item as the host draws it.
struct DrawnItem {
  std::size_t index = 0;
  int type = 0;
  std::string shown;  // what it shows: its drawn text, a box's title
  std::vector<Span> cells;
  bool cut = false;    // its text did not fit its width
  bool box = false;    // a box: cells are its frame
  bool known = true;   // the host's rules for its type are known here
  int x1 = 0, y1 = 0;  // where it starts, after any centring
  int x2 = 0, y2 = 0;  // its X2 and Y2 as given
};

// The text the host draws for a text with a hot key: the first lone '&'
// marks the key and is not drawn; "&&" is one '&'.
inline std::string WithoutHotKey(const std::string& text) {
  std::string shown;
  bool keyFound = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      if (text[i + 1] == '&') {
        shown += '&';
        ++i;
        continue;
      }
      if (!keyFound) {
        keyFound = true;
        continue;
      }
    }
    shown += text[i];
  }
  return shown;
}

inline std::string TypeName(int type) {
  switch (type) {
    case far::DI_TEXT:
      return "TEXT";
    case far::DI_SINGLEBOX:
      return "SINGLEBOX";
    case far::DI_DOUBLEBOX:
      return "DOUBLEBOX";
    case far::DI_EDIT:
      return "EDIT";
    case far::DI_BUTTON:
      return "BUTTON";
    case far::DI_CHECKBOX:
      return "CHECKBOX";
    default:
      return "type " + std::to_string(type);
  }
}

namespace detail {

inline std::string DataText(const far::FarDialogItem& item) {
  return std::string(item.Data, strnlen(item.Data, sizeof item.Data));
}

// What an item shows on its row and whether its text was cut; boxes and
// edit lines are not drawn from their text.
inline std::string RowText(const far::FarDialogItem& item, bool* cut) {
  const std::string data = DataText(item);
  *cut = false;
  switch (item.Type) {
    case far::DI_CHECKBOX:
      return "[x] " + WithoutHotKey(data);
    case far::DI_BUTTON:
      return "[ " + WithoutHotKey(data) + " ]";
    case far::DI_TEXT: {
      if (item.X2 == 0) return WithoutHotKey(data);
      const int width = std::max(item.X2 - item.X1 + 1, 0);
      *cut = data.size() > static_cast<std::size_t>(width);
      return WithoutHotKey(data.substr(0, static_cast<std::size_t>(width)));
    }
    default:
      return std::string();
  }
}

inline void FrameCells(DrawnItem* drawn) {
  if (drawn->y2 <= drawn->y1) {
    drawn->cells.push_back({drawn->y1, drawn->x1, drawn->x2});
    return;
  }
  drawn->cells.push_back({drawn->y1, drawn->x1, drawn->x2});
  for (int row = drawn->y1 + 1; row < drawn->y2; ++row) {
    drawn->cells.push_back({row, drawn->x1, drawn->x1});
    drawn->cells.push_back({row, drawn->x2, drawn->x2});
  }
  drawn->cells.push_back({drawn->y2, drawn->x1, drawn->x2});
}

inline DrawnItem Draw(std::size_t index, const far::FarDialogItem& item) {
  DrawnItem drawn;
  drawn.index = index;
  drawn.type = item.Type;
  drawn.x1 = item.X1;
  drawn.y1 = item.Y1;
  drawn.x2 = item.X2;
  drawn.y2 = item.Y2;
  switch (item.Type) {
    case far::DI_SINGLEBOX:
    case far::DI_DOUBLEBOX:
      drawn.box = true;
      drawn.shown = WithoutHotKey(DataText(item));
      FrameCells(&drawn);
      break;
    case far::DI_EDIT: {
      const int arrow = (item.Flags & far::DIF_HISTORY) != 0 ? 1 : 0;
      drawn.cells.push_back({item.Y1, item.X1, item.X2 + arrow});
      break;
    }
    case far::DI_TEXT:
    case far::DI_CHECKBOX:
    case far::DI_BUTTON: {
      drawn.shown = RowText(item, &drawn.cut);
      const int length = static_cast<int>(drawn.shown.size());
      if (length > 0) {
        drawn.cells.push_back({item.Y1, item.X1, item.X1 + length - 1});
      }
      break;
    }
    default:
      drawn.known = false;
      break;
  }
  return drawn;
}

// Moves the items of each run of kCenterGroup items on one row so that the
// run is centred in the dialog, one blank column between its items.
inline void CentreGroups(const std::vector<far::FarDialogItem>& items,
                         int width, std::vector<DrawnItem>* drawn) {
  std::size_t first = 0;
  while (first < items.size()) {
    if ((items[first].Flags & kCenterGroup) == 0) {
      ++first;
      continue;
    }
    std::size_t end = first;
    int total = -1;
    while (end < items.size() && (items[end].Flags & kCenterGroup) != 0 &&
           items[end].Y1 == items[first].Y1) {
      total += static_cast<int>((*drawn)[end].shown.size()) + 1;
      ++end;
    }
    int x = (width - total) / 2;
    for (std::size_t i = first; i < end; ++i) {
      DrawnItem& item = (*drawn)[i];
      const int shift = x - item.x1;
      for (Span& span : item.cells) {
        span.left += shift;
        span.right += shift;
      }
      item.x1 = x;
      x += static_cast<int>(item.shown.size()) + 1;
    }
    first = end;
  }
}

inline std::string Describe(const DrawnItem& item, const ShowText& show) {
  std::string text = "item " + std::to_string(item.index) + " " +
                     TypeName(item.type) + " \"" + show(item.shown) + "\"";
  if (!item.box && !item.cells.empty()) {
    const Span& span = item.cells.front();
    text += " (row " + std::to_string(span.row) + ", columns " +
            std::to_string(span.left) + "-" + std::to_string(span.right) + ")";
  }
  return text;
}

inline bool Inside(const DrawnItem& box, int row, int column) {
  return row > box.y1 && row < box.y2 && column > box.x1 && column < box.x2;
}

// How two items meet on a row: 0 apart, 1 touching, 2 sharing a cell.
inline int Meeting(const DrawnItem& a, const DrawnItem& b) {
  int worst = 0;
  for (const Span& p : a.cells) {
    for (const Span& q : b.cells) {
      if (p.row != q.row) continue;
      if (p.left <= q.right && q.left <= p.right) return 2;
      if (p.right + 1 == q.left || q.right + 1 == p.left) worst = 1;
    }
  }
  return worst;
}

}  // namespace detail

// The items as the host draws them in a dialog of that width.
inline std::vector<DrawnItem> LayOut(
    const std::vector<far::FarDialogItem>& items, int width) {
  std::vector<DrawnItem> drawn;
  drawn.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    drawn.push_back(detail::Draw(i, items[i]));
  }
  detail::CentreGroups(items, width, &drawn);
  return drawn;
}

// Every fault of a width x height dialog's items, one line each; empty when
// the host draws them all whole and apart.
inline std::vector<std::string> LayoutFaults(
    const std::vector<far::FarDialogItem>& items, int width, int height,
    const ShowText& show) {
  using detail::Describe;
  const std::vector<DrawnItem> drawn = LayOut(items, width);
  std::vector<std::string> faults;
  for (const DrawnItem& item : drawn) {
    if (!item.known) {
      faults.push_back(Describe(item, show) + ": no drawing rule for it");
    }
    if (item.cut) {
      faults.push_back(Describe(item, show) + ": its text is cut at column " +
                       std::to_string(item.x2));
    }
    if (item.box && !item.shown.empty() &&
        static_cast<int>(item.shown.size()) + 2 > item.x2 - item.x1 - 1) {
      faults.push_back(Describe(item, show) +
                       ": the title is wider than the box");
    }
    for (const Span& span : item.cells) {
      if (span.row < 0 || span.row >= height || span.left < 0 ||
          span.right >= width) {
        faults.push_back(Describe(item, show) + ": outside the " +
                         std::to_string(width) + "x" + std::to_string(height) +
                         " dialog");
        break;
      }
    }
  }
  for (const DrawnItem& box : drawn) {
    if (!box.box || box.y2 <= box.y1) continue;
    for (const DrawnItem& item : drawn) {
      if (&item == &box || !detail::Inside(box, item.y1, item.x1)) continue;
      for (const Span& span : item.cells) {
        if (!detail::Inside(box, span.row, span.left) ||
            !detail::Inside(box, span.row, span.right)) {
          faults.push_back(Describe(item, show) + " leaves the inside of " +
                           Describe(box, show));
          break;
        }
      }
    }
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const int meeting = detail::Meeting(drawn[i], drawn[j]);
      // A box's frame may run along an item; two items may not.
      if (meeting == 2) {
        faults.push_back(Describe(drawn[i], show) + " overlaps " +
                         Describe(drawn[j], show));
      } else if (meeting == 1 && !drawn[i].box && !drawn[j].box) {
        faults.push_back(Describe(drawn[i], show) + " touches " +
                         Describe(drawn[j], show) +
                         " with no blank column between them");
      }
    }
  }
  return faults;
}

// One line of a menu the module shows: its role ("title", "bottom", "row 2")
// and its text (OEM).
struct MenuLine {
  std::string role;
  std::string text;
};

// Every fault of a menu the host sizes to its widest line (the module asks
// for no width): a line wider than the screen (by default the smallest one)
// leaves inside the frame.
inline std::vector<std::string> MenuFaults(const std::vector<MenuLine>& lines,
                                           const ShowText& show,
                                           int screenColumns = kScreenColumns) {
  std::vector<std::string> faults;
  const std::size_t room =
      static_cast<std::size_t>(std::max(screenColumns - kMenuFrameColumns, 0));
  for (const MenuLine& line : lines) {
    if (line.text.size() > room) {
      faults.push_back(line.role + " \"" + show(line.text) + "\" is " +
                       std::to_string(line.text.size()) +
                       " columns wide; a menu has " + std::to_string(room));
    }
  }
  return faults;
}

}  // namespace standin::screen::layout
