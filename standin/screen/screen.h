// The stand-in host's screen: a character grid of the host's size on which
// it draws what the real host draws (standin/screen/draw_*.cpp), in the OEM
// page's characters, with a mark per cell where the real host shows
// something by colour alone (the cursor, a hot key, a marked item, a
// warning). What colours the real host uses is not known here, so the marks
// say what a cell is, never how it looks.
#pragma once

#include <string>
#include <vector>

namespace standin {
class OemText;
}

namespace standin::screen {

enum class Mark : char {
  None = ' ',
  Cursor = '>',    // the panel's cursor row, a menu's selected row
  Focus = '*',     // the dialog item that has the focus
  HotKey = '&',    // a hot-key letter
  Selected = '+',  // a marked panel item
  Warning = '!',   // a warning message
};

// Box-drawing characters: the same codes in the OEM pages 437 and 866.
namespace glyph {
constexpr char kDoubleH = '\xCD', kDoubleV = '\xBA';
constexpr char kDoubleTL = '\xC9', kDoubleTR = '\xBB';
constexpr char kDoubleBL = '\xC8', kDoubleBR = '\xBC';
constexpr char kSingleH = '\xC4', kSingleV = '\xB3';
constexpr char kSingleTL = '\xDA', kSingleTR = '\xBF';
constexpr char kSingleBL = '\xC0', kSingleBR = '\xD9';
constexpr char kDoubleVSingleRight = '\xC7';  // a single line leaving ║
constexpr char kDoubleVSingleLeft = '\xB6';   // a single line ending at ║
constexpr char kDoubleHSingleDown = '\xD1';   // a single line leaving ═
constexpr char kSingleHUp = '\xC1';           // a single line ending at ─
constexpr char kCheck = '\xFB';               // √
constexpr char kHistoryArrow = '\x19';        // ↓ in the console's font
constexpr char kScrollUp = '\x1E';            // ▲
constexpr char kScrollDown = '\x1F';          // ▼
constexpr char kScrollThumb = '\xB2';         // ▓
constexpr char kScrollTrack = '\xB0';         // ░
}  // namespace glyph

class Screen {
 public:
  Screen(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Writes text (OEM) from the cell; what leaves the grid is dropped.
  void Put(int row, int column, const std::string& text,
           Mark mark = Mark::None);
  void Fill(int row, int column, int count, char c, Mark mark = Mark::None);
  void SetMark(int row, int column, int count, Mark mark);
  // Blanks the rectangle, marks included.
  void Clear(int x1, int y1, int x2, int y2);
  // A frame on the rectangle; a rectangle of one row is a line.
  void Frame(int x1, int y1, int x2, int y2, bool doubleLine);
  // A title " text " centred on row between columns left and right.
  void Title(int row, int left, int right, const std::string& text);

  const std::string& Row(int row) const {
    return rows_[static_cast<std::size_t>(row)];
  }
  Mark MarkAt(int row, int column) const;
  // The marks of a row, one character per cell (' ' where none).
  const std::string& MarkRow(int row) const {
    return marks_[static_cast<std::size_t>(row)];
  }

 private:
  int width_;
  int height_;
  std::vector<std::string> rows_;
  std::vector<std::string> marks_;
};

// One row (or any OEM text of the screen) in UTF-8, the console's glyphs of
// the arrows (↑ ↓ ▲ ▼) included; trailing blanks are kept.
std::string ScreenToUtf8(const std::string& oem, const OemText& text);
// The whole screen in UTF-8, one line per row, trailing blanks removed.
// With marks, a terminal is shown the marked cells: the cursor, a menu's
// selected row and the focused item in reverse video, a hot key
// underlined, a marked item in bold (a warning, being colour alone, is not
// shown).
std::vector<std::string> ScreenLines(const Screen& screen, const OemText& text,
                                     bool marks = false);
// The rectangle's rows the same way (clipped to the screen).
std::vector<std::string> RegionLines(const Screen& screen, const OemText& text,
                                     int x1, int y1, int x2, int y2,
                                     bool marks = false);

}  // namespace standin::screen
