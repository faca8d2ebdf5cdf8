// The desktop as the host draws it: the two panels side by side (a double
// frame with the title centred on its top, the column titles, the items in
// the panel mode's columns, the info line with the current item's name,
// the total of the files on the bottom), the command line with its prompt
// and the key bar.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "screen/draw.h"

namespace standin::screen {

namespace {

using namespace glyph;

// Rows from the bottom of the screen: the key bar, the command line, the
// panels' bottom frame, their info line and the line above it.
constexpr int kKeyBarFromBottom = 1;
constexpr int kCommandLineFromBottom = 2;
constexpr int kPanelBottomFromBottom = 3;
constexpr int kInfoFromBottom = 4;
constexpr int kInfoLineFromBottom = 5;
constexpr int kFirstItemRow = 2;

std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// A path cut to at most limit characters as the host cuts a panel title
// and the prompt: its drive's root, "..." and as much of its end as fits
// (without a drive, "..." and its end).
std::string CutPath(const std::string& path, int limit) {
  const std::size_t room = static_cast<std::size_t>(std::max(limit, 0));
  if (path.size() <= room) return path;
  const bool root = path.size() > 3 && path[1] == ':' && path[2] == '\\';
  const std::string head = root ? path.substr(0, 3) + "..." : "...";
  if (room <= head.size()) return path.substr(path.size() - room);
  return head + path.substr(path.size() - (room - head.size()));
}

// The host's title of a column type where the mode gives none.
std::string DefaultTitle(const std::string& type) {
  if (type == "N") return "Name";
  if (type == "Z") return "Description";
  if (type == "S") return "Size";
  if (type == "D") return "Date";
  if (type == "T") return "Time";
  return std::string();
}

// The text a column shows for an item; name columns are the only ones
// whose overflow the host marks.
std::string CellText(const Column& column, const far::PluginPanelItem& item) {
  if (column.type == "N")
    return Field(item.FindData.cFileName, sizeof item.FindData.cFileName);
  if (column.type == "Z") return item.Description ? item.Description : "";
  if (column.type.size() > 1 && column.type[0] == 'C') {
    const int index = std::atoi(column.type.c_str() + 1);
    if (index < item.CustomColumnNumber && item.CustomColumnData &&
        item.CustomColumnData[index])
      return item.CustomColumnData[index];
  }
  return std::string();
}

// Widths given as 0 share what the others leave, the last one taking the
// remainder.
std::vector<int> ColumnWidths(const std::vector<Column>& columns, int room) {
  room -= static_cast<int>(columns.size()) - 1;  // the separators
  int fixed = 0, shares = 0;
  for (const Column& column : columns) {
    if (column.width > 0)
      fixed += column.width;
    else
      ++shares;
  }
  const int rest = std::max(room - fixed, 0);
  const int share = shares > 0 ? rest / shares : 0;
  std::vector<int> widths;
  int given = 0;
  for (const Column& column : columns) {
    if (column.width > 0) {
      widths.push_back(column.width);
    } else {
      widths.push_back(--shares == 0 ? rest - given : share);
      given += share;
    }
  }
  return widths;
}

// A number of bytes with its digits grouped by threes; empty when it needs
// a separator and the screen knows none.
std::string Bytes(unsigned long long bytes, char separator) {
  std::string digits = std::to_string(bytes);
  if (digits.size() <= 3) return digits;
  if (!separator) return std::string();
  for (std::size_t at = digits.size() - 3; at > 0; at -= 3) {
    digits.insert(at, 1, separator);
    if (at <= 3) break;
  }
  return digits;
}

// The total of the files (folders not counted) as the host writes it on a
// panel's frame, of every item or of the marked ones: "6 bytes in 1 file";
// empty when the sizes or the digits' separator are not known.
std::string FilesTotal(const PanelView& panel, bool markedOnly) {
  unsigned long long bytes = 0;
  int files = 0;
  const std::vector<far::PluginPanelItem>& items = *panel.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const far::PluginPanelItem& item = items[i];
    if (markedOnly &&
        !(panel.selected && i < panel.selected->size() && (*panel.selected)[i]))
      continue;
    if (item.FindData.dwFileAttributes & far::attr::Directory) continue;
    ++files;
    bytes +=
        (static_cast<unsigned long long>(item.FindData.nFileSizeHigh) << 32) |
        item.FindData.nFileSizeLow;
  }
  if (files > 0 && !panel.sizesKnown) return std::string();
  const std::string shown = Bytes(bytes, panel.thousands);
  if (shown.empty()) return std::string();
  return shown + " bytes in " + std::to_string(files) +
         (files == 1 ? " file" : " files");
}

// Where a panel lies: its columns and its rows.
struct PanelPlace {
  int left = 0, right = 0;
  int bottom = 0;           // the bottom frame
  int infoLine = 0;         // the line above the info line
  std::vector<int> starts;  // each column's first cell
  std::vector<int> widths;
};

// The frame, the line above the info line, the column separators (joined
// to both lines), the column titles, the sort mode's letter and the title.
PanelPlace DrawFrame(Screen& screen, const PanelView& panel, int left,
                     int width) {
  PanelPlace place;
  place.left = left;
  place.right = left + width - 1;
  place.bottom = screen.Height() - kPanelBottomFromBottom;
  place.infoLine = screen.Height() - kInfoLineFromBottom;
  place.widths = ColumnWidths(panel.columns, width - 2);
  screen.Frame(left, 0, place.right, place.bottom, true);
  screen.Fill(place.infoLine, left + 1, width - 2, kSingleH);
  screen.Put(place.infoLine, left, std::string(1, kDoubleVSingleRight));
  screen.Put(place.infoLine, place.right, std::string(1, kDoubleVSingleLeft));
  int x = left + 1;
  for (std::size_t c = 0; c < panel.columns.size(); ++c) {
    place.starts.push_back(x);
    const std::string title = panel.columns[c].title.empty()
                                  ? DefaultTitle(panel.columns[c].type)
                                  : panel.columns[c].title;
    const int w = place.widths[c];
    screen.Put(1, x + std::max(w - static_cast<int>(title.size()), 0) / 2,
               title.substr(0, static_cast<std::size_t>(std::max(w, 0))));
    x += w;
    if (c + 1 == panel.columns.size()) break;
    screen.Put(0, x, std::string(1, kDoubleHSingleDown));
    for (int row = 1; row < place.infoLine; ++row)
      screen.Put(row, x, std::string(1, kSingleV));
    screen.Put(place.infoLine, x, std::string(1, kSingleHUp));
    ++x;
  }
  if (panel.sortMark) screen.Put(1, left + 1, std::string(1, panel.sortMark));
  // The title keeps a frame character and a blank on each side.
  screen.Title(0, left, place.right, CutPath(panel.title, width - 6));
  return place;
}

bool IsMarked(const PanelView& panel, std::size_t i) {
  return panel.selected && i < panel.selected->size() && (*panel.selected)[i];
}

// One item on its row, in the columns from first to last: a name longer
// than its column shows a brace on the separator after it; the cursor and
// a marked item are marked over the columns.
void DrawItem(Screen& screen, const PanelView& panel, const PanelPlace& place,
              std::size_t i, int row, std::size_t first, std::size_t last) {
  const far::PluginPanelItem& item = (*panel.items)[i];
  const Mark mark = panel.active && static_cast<int>(i) == panel.current
                        ? Mark::Cursor
                    : IsMarked(panel, i) ? Mark::Selected
                                         : Mark::None;
  for (std::size_t c = first; c <= last; ++c) {
    const std::string text = CellText(panel.columns[c], item);
    const int w = place.widths[c];
    screen.Put(row, place.starts[c],
               text.substr(0, static_cast<std::size_t>(std::max(w, 0))));
    if (panel.columns[c].type == "N" && static_cast<int>(text.size()) > w &&
        c + 1 < panel.columns.size())
      screen.Put(row, place.starts[c] + w, "}");
    if (mark != Mark::None) screen.SetMark(row, place.starts[c], w, mark);
  }
}

// The items from the first one shown: several name columns take the items
// in turn, each filled from the top before the next; otherwise every column
// shows the item of its row. The first one shown keeps the cursor in sight,
// as the host does.
void DrawItems(Screen& screen, const PanelView& panel,
               const PanelPlace& place) {
  const int rows = place.infoLine - kFirstItemRow;
  std::vector<std::size_t> names;
  for (std::size_t c = 0; c < panel.columns.size(); ++c)
    if (panel.columns[c].type == "N") names.push_back(c);
  const bool stacked = names.size() > 1;
  const int shown = rows * (stacked ? static_cast<int>(names.size()) : 1);
  int top = std::max(panel.top, 0);
  if (panel.current < top) top = std::max(panel.current, 0);
  if (panel.current >= top + shown) top = panel.current - shown + 1;
  const int count = static_cast<int>(panel.items->size());
  for (int i = top; i < count && i < top + shown; ++i) {
    const int slot = i - top;
    const std::size_t first =
        stacked ? names[static_cast<std::size_t>(slot / rows)] : 0;
    const std::size_t last = stacked ? first : panel.columns.size() - 1;
    DrawItem(screen, panel, place, static_cast<std::size_t>(i),
             kFirstItemRow + slot % rows, first, last);
  }
}

void DrawPanel(Screen& screen, const PanelView& panel, int left, int width) {
  const PanelPlace place = DrawFrame(screen, panel, left, width);
  if (!panel.items) return;
  if (!panel.columns.empty()) DrawItems(screen, panel, place);
  const std::vector<far::PluginPanelItem>& items = *panel.items;
  if (panel.current >= 0 && panel.current < static_cast<int>(items.size())) {
    const far::PluginPanelItem& item =
        items[static_cast<std::size_t>(panel.current)];
    screen.Put(screen.Height() - kInfoFromBottom, left + 1,
               Field(item.FindData.cFileName, sizeof item.FindData.cFileName)
                   .substr(0, static_cast<std::size_t>(width - 2)));
  }
  screen.Title(place.bottom, left, place.right, FilesTotal(panel, false));
  // Marked items: their total on the line above the info line.
  if (panel.selected &&
      std::find(panel.selected->begin(), panel.selected->end(), true) !=
          panel.selected->end())
    screen.Title(place.infoLine, left, place.right, FilesTotal(panel, true));
}

// The key bar: F1 to F9 take nine columns each, F10 to F12 ten, the digits
// first and the label after them.
void DrawKeyBar(Screen& screen, const std::string (&labels)[12]) {
  const int row = screen.Height() - kKeyBarFromBottom;
  int x = 0;
  for (int key = 0; key < 12; ++key) {
    const std::string digits = std::to_string(key + 1);
    const int slot = key < 9 ? 9 : 10;
    screen.Put(row, x, digits);
    screen.Put(
        row, x + static_cast<int>(digits.size()),
        labels[key].substr(0, static_cast<std::size_t>(
                                  slot - 1 - static_cast<int>(digits.size()))));
    x += slot;
  }
}

}  // namespace

void DrawDesktop(Screen& screen, const DesktopView& view) {
  const int half = screen.Width() / 2;
  DrawPanel(screen, view.panels[0], 0, half);
  DrawPanel(screen, view.panels[1], half, screen.Width() - half);
  const int row = screen.Height() - kCommandLineFromBottom;
  // The prompt's folder takes at most half the screen less two columns.
  screen.Put(row, 0,
             CutPath(view.promptFolder, screen.Width() / 2 - 2) + ">" +
                 view.commandLine);
  DrawKeyBar(screen, view.keyBar);
}

}  // namespace standin::screen
