// The screen grid and its conversion to UTF-8.
#include "screen/screen.h"

#include <algorithm>

#include "core/oem_text.h"

namespace standin::screen {

// Keeps the characters and the marks in two parallel grids, one string per row, and turns either
// the whole screen or a rectangle of it into UTF-8 lines. Drawing goes down to Put and SetMark,
// which clip to the grid, so callers may pass coordinates outside it. Reading goes from
// ScreenLines through RegionLines, which clips, to RowText, which trims and splits a row by marks,
// and ScreenToUtf8. A size below 1 becomes 1, and the marks can start as a copy of the blank rows
// because Mark::None is itself a blank.
Screen::Screen(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rows_(static_cast<std::size_t>(height_),
            std::string(static_cast<std::size_t>(width_), ' ')),
      marks_(rows_) {}

// With Mark::None the marks already in the cells stay. A menu row relies on this: its cursor mark
// is set before its text is put.
void Screen::Put(int row, int column, const std::string& text, Mark mark) {
  if (row < 0 || row >= height_) return;
  std::string& cells = rows_[static_cast<std::size_t>(row)];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int at = column + static_cast<int>(i);
    // Cells are skipped one by one, so text starting left of the grid still shows its tail: "abcd"
    // at column -2 leaves "cd" at columns 0 and 1.
    if (at < 0 || at >= width_) continue;
    cells[static_cast<std::size_t>(at)] = text[i];
  }
  if (mark != Mark::None)
    SetMark(row, column, static_cast<int>(text.size()), mark);
}

void Screen::Fill(int row, int column, int count, char c, Mark mark) {
  if (count > 0)
    Put(row, column, std::string(static_cast<std::size_t>(count), c), mark);
}

void Screen::SetMark(int row, int column, int count, Mark mark) {
  if (row < 0 || row >= height_) return;
  std::string& cells = marks_[static_cast<std::size_t>(row)];
  // The end is taken from the unclipped column: column -1 with count 3 marks cells 0 and 1.
  for (int at = std::max(column, 0); at < std::min(column + count, width_);
       ++at)
    cells[static_cast<std::size_t>(at)] = static_cast<char>(mark);
}

void Screen::Clear(int x1, int y1, int x2, int y2) {
  for (int row = y1; row <= y2; ++row) {
    Fill(row, x1, x2 - x1 + 1, ' ');
    // Needed besides Fill, which leaves old marks in place when given Mark::None.
    SetMark(row, x1, x2 - x1 + 1, Mark::None);
  }
}

void Screen::Frame(int x1, int y1, int x2, int y2, bool doubleLine) {
  using namespace glyph;
  const char h = doubleLine ? kDoubleH : kSingleH;
  if (y2 <= y1) {
    Fill(y1, x1, x2 - x1 + 1, h);
    return;
  }
  const char v = doubleLine ? kDoubleV : kSingleV;
  // The horizontal runs stop short of both corners, which are put separately.
  Fill(y1, x1 + 1, x2 - x1 - 1, h);
  Fill(y2, x1 + 1, x2 - x1 - 1, h);
  Put(y1, x1, std::string(1, doubleLine ? kDoubleTL : kSingleTL));
  Put(y1, x2, std::string(1, doubleLine ? kDoubleTR : kSingleTR));
  Put(y2, x1, std::string(1, doubleLine ? kDoubleBL : kSingleBL));
  Put(y2, x2, std::string(1, doubleLine ? kDoubleBR : kSingleBR));
  for (int row = y1 + 1; row < y2; ++row) {
    Put(row, x1, std::string(1, v));
    Put(row, x2, std::string(1, v));
  }
}

void Screen::Title(int row, int left, int right, const std::string& text) {
  if (text.empty()) return;
  const std::string shown = " " + text + " ";
  const int room = right - left + 1;
  // For "Menu" between columns 1 and 20, shown takes 6 of 20 cells, so it starts at 1 + 14 / 2 =
  // 8. A text wider than the room starts at left.
  Put(row, left + std::max(room - static_cast<int>(shown.size()), 0) / 2,
      shown);
}

Mark Screen::MarkAt(int row, int column) const {
  // Row does no such check, so its callers must keep the row in range themselves.
  if (row < 0 || row >= height_ || column < 0 || column >= width_)
    return Mark::None;
  return static_cast<Mark>(
      marks_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
}

namespace {

// The console font's glyphs of control codes the screen uses.
const char* ControlGlyph(char c) {
  switch (c) {
    case '\x18':
      return "\u2191";
    case '\x19':
      return "\u2193";
    case '\x1E':
      return "\u25B2";
    case '\x1F':
      return "\u25BC";
    default:
      return nullptr;
  }
}

}  // namespace

std::string ScreenToUtf8(const std::string& oem, const OemText& text) {
  std::string utf8;
  std::size_t start = 0;
  // Runs one step past the end so that the text after the last control glyph is converted too. For
  // "ab" followed by '\x18', step 2 adds "ab" and the arrow, and step 3 adds an empty run.
  for (std::size_t i = 0; i <= oem.size(); ++i) {
    const char* glyph = i < oem.size() ? ControlGlyph(oem[i]) : nullptr;
    if (!glyph && i < oem.size()) continue;
    utf8 += text.ToUtf8(oem.substr(start, i - start));
    if (glyph) utf8 += glyph;
    start = i + 1;
  }
  return utf8;
}

namespace {

// The terminal's rendition of a mark; empty for none shown.
const char* Rendition(Mark mark) {
  switch (mark) {
    case Mark::Cursor:
    case Mark::Focus:
      return "\x1b[7m";
    case Mark::HotKey:
      return "\x1b[4m";
    case Mark::Selected:
      return "\x1b[1m";
    // Warning ends here along with None, so its cells get no escape codes.
    default:
      return "";
  }
}

// Cells left to right of one row, up to its last non-blank one, in UTF-8;
// with marks, each run of one mark in its rendition.
std::string RowText(const Screen& screen, const OemText& text, int row, int x1,
                    int x2, bool marks) {
  const std::string& cells = screen.Row(row);
  // Only characters count, so trailing blanks go even if marked. On a blank row last ends at x1 -
  // 1, giving an empty line.
  int last = x2;
  while (last >= x1 && cells[static_cast<std::size_t>(last)] == ' ') --last;
  if (!marks) {
    return ScreenToUtf8(cells.substr(static_cast<std::size_t>(x1),
                                     static_cast<std::size_t>(last - x1 + 1)),
                        text);
  }
  std::string line;
  int start = x1;
  while (start <= last) {
    const Mark mark = screen.MarkAt(row, start);
    int end = start;
    while (end + 1 <= last && screen.MarkAt(row, end + 1) == mark) ++end;
    // Runs are cut while a cell is still one byte, since UTF-8 offsets would no longer match the
    // marks.
    const std::string run =
        ScreenToUtf8(cells.substr(static_cast<std::size_t>(start),
                                  static_cast<std::size_t>(end - start + 1)),
                     text);
    const std::string rendition = Rendition(mark);
    // The reset after each run keeps its rendition from spilling into the next.
    line += rendition.empty() ? run : rendition + run + "\x1b[0m";
    start = end + 1;
  }
  return line;
}

}  // namespace

std::vector<std::string> RegionLines(const Screen& screen, const OemText& text,
                                     int x1, int y1, int x2, int y2,
                                     bool marks) {
  // RowText indexes cells unchecked, and a drawn rectangle with its margins can reach past the
  // grid.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, screen.Width() - 1);
  y2 = std::min(y2, screen.Height() - 1);
  std::vector<std::string> lines;
  if (x1 > x2) return lines;
  for (int row = y1; row <= y2; ++row)
    lines.push_back(RowText(screen, text, row, x1, x2, marks));
  return lines;
}

std::vector<std::string> ScreenLines(const Screen& screen, const OemText& text,
                                     bool marks) {
  return RegionLines(screen, text, 0, 0, screen.Width() - 1,
                     screen.Height() - 1, marks);
}

}  // namespace standin::screen
