// The host's screen as the real host draws it: sizes and centring of
// menus, messages and dialogs, the marks of what only colour shows there,
// and the faults a layout reports. The expected boxes were read off FAR 2.0
// under Wine at 120x40 (tmux capture-pane), for the same menus, messages
// and dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/oem_text.h"
#include "screen/draw.h"

namespace standin::screen {
namespace {

// Made on the first call and shared by all tests here, so the reference stays valid until the
// program ends. Page 437 has the line-drawing characters the frames need, and it turns the
// screen's one-byte cells into the UTF-8 text of the expected lines.
const OemText& Text() {
  static const OemText text(437);
  return text;
}

// The draw functions take a function for the texts they are given. The texts in these tests are
// plain ASCII, the same in each form, so they can go through unchanged.
std::string AsIs(const std::string& text) { return text; }

// Reads back the rectangle a draw call reports, which for menus and messages includes the blank
// margin around the frame. Index 0 is therefore the row above the frame, 1 the frame and 2 the
// first row inside. Trailing blanks are dropped, so an empty margin row comes back as "".
std::vector<std::string> Box(const Screen& screen, const Drawn& drawn) {
  return RegionLines(screen, Text(), drawn.x1, drawn.y1, drawn.x2, drawn.y2);
}

// The braces set every member not named here to zero, so flags, focus and default button are off
// until a test sets them. Copying at most one byte less than the array holds leaves its last byte
// zero, so a text that is too long is cut but still ends properly.
far::FarDialogItem Item(int type, int x1, int y1, int x2, int y2,
                        const char* data) {
  far::FarDialogItem item{};
  item.Type = type;
  item.X1 = x1;
  item.Y1 = y1;
  item.X2 = x2;
  item.Y2 = y2;
  std::strncpy(item.Data, data, sizeof item.Data - 1);
  return item;
}

// The widest line here is the bottom text of 15 characters, which makes the frame 22 columns wide.
// Centred in 120 columns it starts at (120 - 22) / 2 = 49, and its 4 rows start at (39 - 4) / 2 =
// 17.
TEST(ScreenMenu, IsSizedToItsWidestLineAndCentredAsTheHostDoes) {
  Screen screen(120, 40);
  MenuView menu;
  menu.bottom = "Del, F2-F6, F11";
  menu.rows = {{"docs"}, {"downloads"}};
  menu.rows[1].selected = true;
  const Drawn drawn = DrawMenu(screen, menu, AsIs);
  // The box of the real host: columns 49 to 70, rows 17 to 20.
  EXPECT_EQ(screen.Row(17).substr(49, 22)[0], glyph::kDoubleTL);
  // The frame begins two columns and one row inside the reported rectangle, hence the two leading
  // blanks and the empty first and last lines.
  EXPECT_EQ(
      Box(screen, drawn),
      (std::vector<std::string>{
          "",
          "  "
          "\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"
          "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557",
          "  \u2551  docs              \u2551",
          "  \u2551  downloads         \u2551",
          "  \u255A\u2550 Del, F2-F6, F11 \u2550\u2550\u255D", ""}));
  // The selected row is marked inside the frame, the other not.
  EXPECT_EQ(screen.MarkAt(19, 50), Mark::Cursor);
  // Columns 50 and 69 are the first and last inside the frame at 49 and 70, so the mark covers the
  // full row and not just its text. Row 19 holds the second item, as 17 is the frame and 18 the
  // first item.
  EXPECT_EQ(screen.MarkAt(19, 69), Mark::Cursor);
  EXPECT_EQ(screen.MarkAt(18, 52), Mark::None);
  EXPECT_TRUE(drawn.faults.empty());
}

TEST(ScreenMenu, MarksHotKeysChecksAndSeparators) {
  Screen screen(120, 40);
  MenuView menu;
  menu.title = "Plugin commands";
  // In a row's braces the second value makes it a separator and the third a check mark, where 1
  // stands for the plain check glyph.
  menu.rows = {{"&Catalog panel"}, {"", true}, {"Apply", false, 1}};
  DrawMenu(screen, menu, AsIs);
  // Three rows and two frame lines make 5, so the top is (39 - 5) / 2 = 17. The title has 15
  // characters, which again gives a frame of 22 columns.
  const int top = (39 - 5) / 2, left = (120 - 22) / 2;
  // The ampersand takes no cell: 14 characters in the row's text become 13 on the screen, starting
  // three columns right of the frame.
  EXPECT_EQ(screen.Row(top + 1).substr(static_cast<std::size_t>(left + 3), 13),
            "Catalog panel");
  EXPECT_EQ(screen.MarkAt(top + 1, left + 3), Mark::HotKey);
  // A separator changes the frame itself: its left end is a joining glyph instead of the plain
  // double line. The check mark below sits in the first column inside the frame.
  EXPECT_EQ(screen.Row(top + 2)[static_cast<std::size_t>(left)],
            glyph::kDoubleVSingleRight);
  EXPECT_EQ(screen.Row(top + 3)[static_cast<std::size_t>(left + 1)],
            glyph::kCheck);
}

TEST(ScreenMenu, ShowsAmpersandsAsTheyAreWhenAsked) {
  Screen screen(120, 40);
  MenuView menu;
  menu.rows = {{"R&D"}};
  menu.showAmpersand = true;
  const Drawn shown = DrawMenu(screen, menu, AsIs);
  EXPECT_NE(Box(screen, shown)[2].find("  R&D "), std::string::npos);
  // The column adds up as 2 for the margin, 3 from the frame to the text and 1 for the "R", which
  // is the cell of the "&". No row was selected, yet the cell has the cursor's mark: the first row
  // is then the current one.
  EXPECT_EQ(screen.MarkAt(shown.y1 + 2, shown.x1 + 2 + 3 + 1), Mark::Cursor);
  menu.showAmpersand = false;
  // A second screen keeps the cells and marks of the first box out of what is read here.
  Screen other(120, 40);
  const Drawn hidden = DrawMenu(other, menu, AsIs);
  EXPECT_NE(Box(other, hidden)[2].find("  RD "), std::string::npos);
  // The same cell now holds the "D", since the ampersand is gone. Its hot key mark shows in place
  // of the cursor's, although the row is still the current one.
  EXPECT_EQ(other.MarkAt(hidden.y1 + 2, hidden.x1 + 2 + 3 + 1), Mark::HotKey);
}

TEST(ScreenMenu, ALongMenuShowsWhatFitsWithAScrollBar) {
  // Fifty rows at 120x40: the real host's box runs from row 2 to row 37,
  // shows a00 to a33 and a scroll bar on its right frame.
  Screen screen(120, 40);
  MenuView menu;
  menu.bottom = "Del, F2-F6, F11";
  for (int i = 0; i < 50; ++i) {
    // Four bytes hold the letter, two digits and the closing zero, which is enough while the loop
    // stays below 100.
    char name[4];
    std::snprintf(name, sizeof name, "a%02d", i);
    menu.rows.push_back({name});
  }
  DrawMenu(screen, menu, AsIs);
  EXPECT_EQ(screen.Row(2)[49], glyph::kDoubleTL);
  EXPECT_EQ(screen.Row(37)[49], glyph::kDoubleBL);
  // The 21 columns read are the 20 inside the frame and the frame itself at column 70, where the
  // scroll bar's upper arrow replaces the line.
  EXPECT_EQ(screen.Row(3).substr(50, 21),
            "  a00               " + std::string(1, glyph::kScrollUp));
  EXPECT_EQ(screen.Row(36).substr(52, 3), "a33");
  EXPECT_EQ(screen.Row(36)[70], glyph::kScrollDown);
  std::string bar;
  // The bar lies between the arrows on rows 3 and 36, which leaves 32 cells. 34 of 50 rows are in
  // sight, and 32 * 34 / 50 rounded down is the 21 cells of the thumb; the other 11 are track.
  for (int row = 4; row <= 35; ++row) bar += screen.Row(row)[70];
  EXPECT_EQ(bar, std::string(21, glyph::kScrollThumb) +
                     std::string(11, glyph::kScrollTrack));
  // A selected row further down is brought into sight at the bottom.
  menu.rows[40].selected = true;
  Screen scrolled(120, 40);
  DrawMenu(scrolled, menu, AsIs);
  // With the selected row 40 on the last of 34 visible rows, the first one is 40 - 33 = 7, so a07
  // stands on top.
  EXPECT_EQ(scrolled.Row(36).substr(52, 3), "a40");
  EXPECT_EQ(scrolled.MarkAt(36, 52), Mark::Cursor);
  EXPECT_EQ(scrolled.Row(3).substr(52, 3), "a07");
}

// A row of 90 characters cannot fit in 80 columns. The menu is still drawn, and the fault names
// the row by its index from 0.
TEST(ScreenMenu, ReportsARowWiderThanTheScreen) {
  Screen screen(80, 25);
  MenuView menu;
  menu.rows = {{std::string(90, 'a')}};
  const Drawn drawn = DrawMenu(screen, menu, AsIs);
  ASSERT_EQ(drawn.faults.size(), 1u);
  EXPECT_NE(drawn.faults[0].find("row 0"), std::string::npos);
}

TEST(ScreenLines, ShowATerminalTheMarksAndDropTrailingBlanks) {
  Screen screen(20, 3);
  // Put takes the row before the column, both counted from 0: "ab" fills columns 2 and 3 of the
  // second row, column 4 stays blank and "c" follows at 5.
  screen.Put(1, 2, "ab", Mark::Cursor);
  screen.Put(1, 5, "c", Mark::HotKey);
  screen.Put(2, 0, "x  ", Mark::Selected);
  EXPECT_EQ(ScreenLines(screen, Text()),
            (std::vector<std::string>{"", "  ab c", "x"}));
  // With the third argument each run of marked cells is wrapped in terminal codes: 7 is reverse
  // video for the cursor, 4 underline for a hot key, 1 bold for a selected item, and 0 ends the
  // run. The blanks after "x" are dropped although they were put with a mark.
  EXPECT_EQ(ScreenLines(screen, Text(), true),
            (std::vector<std::string>{"", "  \x1b[7mab\x1b[0m \x1b[4mc\x1b[0m",
                                      "\x1b[1mx\x1b[0m"}));
}

// The button row sets the width here: its 38 characters without ampersands, a blank on each side
// and the frame make 42 columns, from (120 - 42) / 2 = 39 to 80. "downloads" leaves 31 of the 40
// inner columns free, 15 on its left and the odd one on its right.
TEST(ScreenMessage, CentresTextsAndButtonsWithTheDefaultOneInBraces) {
  Screen screen(120, 40);
  MessageView message;
  message.title = "Delete shortcut";
  message.lines = {"Do you wish to delete the shortcut", "downloads"};
  message.buttons = {"&Delete", "&All", "&Skip", "Cancel"};
  const Drawn drawn = DrawMessage(screen, message, AsIs);
  const std::vector<std::string> box = Box(screen, drawn);
  ASSERT_EQ(box.size(), 8u);
  EXPECT_EQ(box[2], "   \u2551   Do you wish to delete the shortcut   \u2551");
  EXPECT_EQ(box[3], "   \u2551               downloads                \u2551");
  EXPECT_EQ(box[5], "   \u2551 { Delete } [ All ] [ Skip ] [ Cancel ] \u2551");
  // The real host's box: columns 39 to 80, rows 17 to 22.
  EXPECT_EQ(screen.Row(17)[39], glyph::kDoubleTL);
  EXPECT_EQ(screen.Row(22)[80], glyph::kDoubleBR);
  // After the frame at 39 and a blank comes the brace at 41, where the default button's focus
  // begins. The "D" at 43 has the hot key mark instead, and the text above stays unmarked because
  // the message is no warning.
  EXPECT_EQ(screen.MarkAt(21, 41), Mark::Focus);
  EXPECT_EQ(screen.MarkAt(21, 43), Mark::HotKey);  // the D of Delete
  EXPECT_EQ(screen.MarkAt(18, 50), Mark::None);
}

TEST(ScreenMessage, AWarningIsMarkedAndALongLineReported) {
  Screen screen(80, 25);
  MessageView message;
  message.title = "Error";
  message.lines = {std::string(100, 'x')};
  message.buttons = {"OK"};
  message.warning = true;
  const Drawn drawn = DrawMessage(screen, message, AsIs);
  // The cell lies in the first text row, two rows below the top of the reported rectangle, and
  // shows the mark that the warning flag gives the box.
  EXPECT_EQ(screen.MarkAt(drawn.y1 + 2, drawn.x1 + 5), Mark::Warning);
  ASSERT_EQ(drawn.faults.size(), 1u);
  // The fault tells the full length of the line, not the length it was cut to.
  EXPECT_NE(drawn.faults[0].find("100 columns"), std::string::npos);
}

// 106 characters, a blank on each side and the frame make the 110 columns from 5 to 114, so at
// this width 14 of the 120 columns are not available to a line.
TEST(ScreenMessage, ALineWiderThanTheScreenAllowsIsCutAndReported) {
  // The real host's widest message at 120 columns: the box from column 5
  // to 114, its line cut to 106 characters.
  Screen screen(120, 40);
  MessageView message;
  message.title = "Directory not found";
  message.lines = {"The directory", std::string(150, 'v'),
                   "does not exist. Go to the nearest existing directory",
                   "Z:\\tmp\\h10rh\\fx\\docs"};
  message.buttons = {"Yes", "No"};
  const Drawn drawn = DrawMessage(screen, message, AsIs);
  EXPECT_EQ(screen.Row(16)[5], glyph::kDoubleTL);
  EXPECT_EQ(screen.Row(16)[114], glyph::kDoubleTR);
  // The frame is on row 16 and "The directory" on 17, so the long line is on 18. It is cut without
  // any sign in the box; only the fault tells of it.
  EXPECT_EQ(screen.Row(18).substr(5, 110),
            std::string(1, glyph::kDoubleV) + " " + std::string(106, 'v') +
                " " + std::string(1, glyph::kDoubleV));
  // One fault for four lines: the other three fit and must not be reported.
  ASSERT_EQ(drawn.faults.size(), 1u);
  EXPECT_NE(drawn.faults[0].find("the screen leaves 106"), std::string::npos)
      << drawn.faults[0];
}

TEST(ScreenDialog, DrawsBoxesTextsEditLinesAndButtonsWhereTheHostDoes) {
  // The items' coordinates count from the dialog's own corner. Once it is placed at column 24 and
  // row 15, the edit line at 3, 3 is drawn at column 27 and row 18.
  Screen screen(120, 40);
  std::vector<far::FarDialogItem> items = {
      Item(far::DI_DOUBLEBOX, 1, 1, 70, 6, "Apply command"),
      Item(far::DI_TEXT, 3, 2, 17, 0, "&Command:"),
      Item(far::DI_EDIT, 3, 3, 68, 0, "cd:docs"),
      Item(far::DI_SINGLEBOX, 2, 4, 69, 4, ""),
      Item(far::DI_BUTTON, 28, 5, 0, 0, "OK"),
      Item(far::DI_BUTTON, 37, 5, 0, 0, "Cancel"),
      Item(far::DI_CHECKBOX, 50, 2, 0, 0, "&Keep"),
  };
  // These four settings are what the checks below look for: the history arrow beside the frame,
  // the focus mark on the edit line, the braces around "OK" and the "x" in the check box.
  items[2].Flags = far::DIF_HISTORY;
  items[2].Focus = 1;
  items[4].DefaultButton = 1;
  items[6].Param.Selected = 1;
  // The two -1 ask for a centred dialog: (120 - 72) / 2 = 24 and (39 - 8) / 2 = 15.
  const Drawn drawn = DrawDialog(screen, -1, -1, 72, 8, items, AsIs);
  // The real host puts this dialog at columns 24 to 95, rows 15 to 22.
  EXPECT_EQ(drawn.x1, 24);
  EXPECT_EQ(drawn.y1, 15);
  const std::vector<std::string> box = Box(screen, drawn);
  // A dialog's rectangle is its own size, so an index into these lines is simply the item's Y1.
  // The frame stands at 1 and the text at 3, hence the blanks around the line.
  EXPECT_EQ(box[2].rfind(" \u2551 Command:", 0), 0u);
  EXPECT_NE(box[2].find("[x] Keep"), std::string::npos);
  EXPECT_NE(box[3].find("cd:docs"), std::string::npos);
  // The edit line ends at column 68 and the frame is at 70, so the history arrow fills the one
  // column between them.
  EXPECT_NE(box[3].find("\u2193\u2551"), std::string::npos);
  // "{ OK }" takes columns 28 to 33 and "Cancel" starts at 37, which leaves the three blanks.
  EXPECT_NE(box[5].find("{ OK }   [ Cancel ]"), std::string::npos);
  EXPECT_EQ(screen.MarkAt(18, 27), Mark::Focus);
  EXPECT_EQ(screen.MarkAt(17, 27), Mark::HotKey);
  EXPECT_TRUE(drawn.faults.empty());
}

TEST(ScreenDialog, ALineOfOneRowShowsItsTitle) {
  // The configuration dialog's "Confirm" line as the real host draws it:
  // the title centred, a blank added on each side of its own blanks.
  Screen screen(120, 40);
  // A box whose first and last row are the same is drawn as a line with its title in it, not as a
  // frame with corners.
  const std::vector<far::FarDialogItem> items = {
      Item(far::DI_DOUBLEBOX, 2, 1, 67, 16, "Tavrin settings"),
      Item(far::DI_SINGLEBOX, 3, 3, 66, 3, " Confirm "),
  };
  DrawDialog(screen, -1, -1, 70, 18, items, AsIs);
  // The dialog starts at column 25, so its frame is at 27 and the line runs from 28 to 91, 64
  // cells. The title with its added blanks takes 11 of the 53 + 11, so 26 line cells go to the
  // left and 27 to the right, and "Confirm" starts at 28 + 26 + 2 = 56.
  EXPECT_EQ(screen.Row(13).substr(27, 32),
            "\xBA" + std::string(26, glyph::kSingleH) + "  Con");
  EXPECT_EQ(screen.Row(13).substr(56, 7), "Confirm");
  EXPECT_EQ(screen.Row(13)[91], glyph::kSingleH);
}

TEST(ScreenDialog, ReportsItemsDrawnOverOneAnotherAndCutTexts) {
  Screen screen(120, 40);
  // The check box takes four columns for its brackets and 21 for its text, 5 to 29, so the text at
  // 20 runs into it. "Cut here" has 8 characters for the four columns 5 to 8. A text with X2 of 0
  // has no such limit, and the frame around the items is not counted as an overlap.
  const std::vector<far::FarDialogItem> items = {
      Item(far::DI_DOUBLEBOX, 3, 1, 40, 6, "Title"),
      Item(far::DI_CHECKBOX, 5, 2, 0, 0, "A long check box text"),
      Item(far::DI_TEXT, 20, 2, 0, 0, "Over it"),
      Item(far::DI_TEXT, 5, 3, 8, 0, "Cut here"),
  };
  const Drawn drawn = DrawDialog(screen, -1, -1, 44, 8, items, AsIs);
  ASSERT_EQ(drawn.faults.size(), 2u);
  // The faults do not come in item order: the cut text is the last item but is reported first, and
  // the overlap after it.
  EXPECT_NE(drawn.faults[0].find("cut"), std::string::npos);
  EXPECT_NE(drawn.faults[1].find("overlaps"), std::string::npos);
}

TEST(ScreenDesktop, DrawsBothPanelsTheCommandLineAndTheKeyBar) {
  Screen screen(120, 40);
  // The items start zeroed, so attributes, sizes and descriptions that are not set below are
  // empty.
  std::vector<far::PluginPanelItem> items(3);
  std::strcpy(items[0].FindData.cFileName, "..");
  std::strcpy(items[1].FindData.cFileName, "work");
  items[1].FindData.dwFileAttributes = far::attr::Directory;
  std::strcpy(items[2].FindData.cFileName, "downloads");
  char description[] = "Z:\\fx\\downloads";
  // The item keeps only a pointer, so the array must live until the desktop is drawn. The same
  // goes for items and selected, whose addresses the view holds.
  items[2].Description = description;
  const std::vector<bool> selected = {false, false, true};
  DesktopView view;
  // A column width of 8 is fixed, while 0 takes what the panel leaves; two columns of 0 share it.
  // The flag after the title makes a panel the active one, and the 1 near the end is the index of
  // its current item.
  view.panels[0] = {"Tavrin:", true,      'n', {{"N", 8, ""}, {"Z", 0, ""}},
                    &items,    &selected, 1,   0};
  view.panels[1] = {"Z:\\fx", false,     'n', {{"N", 0, ""}, {"N", 0, ""}},
                    &items,   &selected, 0,   0};
  for (std::string& label : view.keyBar) label = "Key";
  DrawDesktop(screen, view);
  const std::vector<std::string> lines = ScreenLines(screen, Text());
  // The lines are UTF-8, and the corner takes 3 bytes there; adding 3 to its position keeps it in
  // the compared part, which is the left panel's whole top line.
  EXPECT_EQ(lines[0].substr(0, lines[0].find("\u2557") + 3),
            "\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2564"
            "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"
            "\u2550\u2550\u2550\u2550 Tavrin: \u2550\u2550\u2550\u2550\u2550"
            "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"
            "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557");
  EXPECT_EQ(lines[1].rfind("\u2551n Name  \u2502", 0), 0u);
  // A name wider than its column ends in a brace on the separator.
  EXPECT_EQ(lines[4].rfind("\u2551download}Z:\\fx\\downloads  ", 0), 0u);
  // Row gives one byte per cell, so columns can be counted directly: the two panels' frames meet
  // at 59 and 60, and the right panel's names start at 61.
  EXPECT_EQ(screen.Row(3).substr(59, 6), "\xBA\xBAwork");
  EXPECT_NE(lines[37].find("\u2550 0 bytes in 2 files \u2550"),
            std::string::npos);
  // The marked file's total on the line above the info line.
  EXPECT_NE(lines[35].find("\u2500 0 bytes in 1 file \u2500"),
            std::string::npos);
  EXPECT_EQ(lines[38], ">");
  // Each key takes nine columns including its number, so the tenth one starts at 9 * 9 = 81.
  EXPECT_EQ(lines[39].substr(0, 9), "1Key     ");
  EXPECT_EQ(lines[39].substr(81, 5), "10Key");
  // The cursor only on the active panel; the marked item on both.
  EXPECT_EQ(screen.MarkAt(3, 1), Mark::Cursor);
  EXPECT_EQ(screen.MarkAt(3, 61), Mark::None);
  // Items start on row 2, so row 4 is the item with index 2, the one set in selected.
  EXPECT_EQ(screen.MarkAt(4, 1), Mark::Selected);
  EXPECT_EQ(screen.MarkAt(4, 61), Mark::Selected);
}

TEST(ScreenDesktop, TheCursorStaysInSight) {
  std::vector<far::PluginPanelItem> items(60);
  for (std::size_t i = 0; i < items.size(); ++i)
    std::snprintf(items[i].FindData.cFileName, far::NM, "item%02zu", i);
  // The current item is the same in both cases; only the number of name columns decides whether
  // the list has to scroll.
  struct Case {
    std::vector<Column> columns;
    int current;
    int row;  // where the cursor is drawn
    int left;
  } cases[] = {
      // One name column: 33 rows; the 51st item ends the screen.
      {{{"N", 8, ""}, {"Z", 0, ""}}, 50, 34, 1},
      // Two name columns: 66 items fit, the first stays on top.
      {{{"N", 0, ""}, {"N", 0, ""}}, 50, 2 + 50 - 33, 30},
  };
  for (const Case& c : cases) {
    Screen screen(120, 40);
    DesktopView view;
    // Without a vector of selected items none is marked, so the only mark expected here is the
    // cursor's.
    view.panels[0] = {"p", true, 'n', c.columns, &items, nullptr, c.current, 0};
    view.panels[1] = view.panels[0];
    view.panels[1].active = false;
    DrawDesktop(screen, view);
    // With one column of 33 rows the list scrolls until item 50 is on the last row, 34. With two,
    // the items from 33 on are in the second column, which starts at 30, so item 50 is on row 2 +
    // 50 - 33 = 19 without scrolling.
    EXPECT_EQ(screen.Row(c.row).substr(static_cast<std::size_t>(c.left), 6),
              "item50");
    EXPECT_EQ(screen.MarkAt(c.row, c.left), Mark::Cursor);
  }
}

TEST(ScreenDesktop, TotalsGroupDigitsOnlyWhereTheSeparatorIsKnown) {
  std::vector<far::PluginPanelItem> items(2);
  std::strcpy(items[0].FindData.cFileName, "a.txt");
  items[0].FindData.nFileSizeLow = 6;
  std::strcpy(items[1].FindData.cFileName, "big.bin");
  items[1].FindData.nFileSizeLow = 1234567;
  const std::vector<bool> selected = {true, false};
  // Only the first file is selected, so the two totals differ: 6 bytes on the line for marked
  // files, 6 + 1234567 = 1234573 on the bottom frame.
  PanelView panel{"Z:\\fx", true, 'n', {{"N", 0, ""}}, &items, &selected, 0, 0};
  struct Case {
    char thousands;
    bool sizesKnown;
    const char* bottom;  // the total on the bottom frame, "" for none
  } cases[] = {{',', true, " 1,234,573 bytes in 2 files "},
               {0, true, ""},
               {',', false, ""}};
  for (const Case& c : cases) {
    Screen screen(120, 40);
    DesktopView view;
    view.panels[0] = panel;
    view.panels[0].thousands = c.thousands;
    view.panels[0].sizesKnown = c.sizesKnown;
    view.panels[1] = view.panels[0];
    DrawDesktop(screen, view);
    // The first 60 columns are the left panel; without the cut, the right panel's frame would be
    // searched as well.
    const std::string bottom = screen.Row(37).substr(0, 60);
    if (*c.bottom)
      EXPECT_NE(bottom.find(c.bottom), std::string::npos) << bottom;
    else
      EXPECT_EQ(bottom.find("bytes"), std::string::npos) << bottom;
    // Six bytes need no separator.
    EXPECT_EQ(screen.Row(35).substr(0, 60).find(" 6 bytes in 1 file ") !=
                  std::string::npos,
              c.sizesKnown);
  }
}

// A UTF-8 line cut into its characters.
std::vector<std::string> Characters(const std::string& line) {
  std::vector<std::string> characters;
  for (char c : line) {
    // In UTF-8 the bytes after the first of a character have 10 as their top bits, so they are
    // added to the entry before them: the three bytes E2 95 91 become one double line. Such a byte
    // at the very start gets its own entry, because there is no last entry to add to.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
      characters.back() += c;
    else
      characters.push_back(std::string(1, c));
  }
  return characters;
}

// Columns x1 to x2 of each row y1 to y2 of a screen's lines (UTF-8), blanks
// where a line is shorter.
std::vector<std::string> Part(const std::vector<std::string>& lines, int x1,
                              int y1, int x2, int y2) {
  std::vector<std::string> part;
  for (int y = y1; y <= y2; ++y) {
    // A row past the last line counts as empty and so becomes all blanks. Padding makes parts
    // comparable although lines lose their trailing blanks and differ in length.
    const std::vector<std::string> characters = Characters(
        y < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(y)]
                                           : std::string());
    std::string row;
    for (int x = x1; x <= x2; ++x)
      row += x < static_cast<int>(characters.size())
                 ? characters[static_cast<std::size_t>(x)]
                 : " ";
    part.push_back(row);
  }
  return part;
}

// A file that cannot be opened gives no lines instead of an error, so callers must check for the
// 40 rows of the screen before they compare.
std::vector<std::string> Captured(const std::string& name) {
  std::ifstream file(
      std::string(TAVRIN_SOURCE_DIR) + "/tests/unit/standin/screens/" + name,
      std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Screens of the real host (FAR 2.0 under Wine at 120x40, captured with
// tmux capture-pane): each modal drawn on a blank screen matches the real
// one cell for cell where it lies, its blank margin included.
TEST(ScreenCaptured, ALongFolderIsCutInTheTitleAndThePrompt) {
  const std::string folder =
      "Z:\\tmp\\h10rh\\fx\\docs\\averyveryverylongfoldername\\"
      "anotherquitelongfoldername\\third";
  std::vector<far::PluginPanelItem> items(1);
  std::strcpy(items[0].FindData.cFileName, "..");
  DesktopView view;
  view.panels[0] = {folder, true,    'n', {{"N", 0, ""}, {"N", 0, ""}},
                    &items, nullptr, 0,   0};
  // Copies the pointer to the items too, so both panels list the same vector; only the title and
  // the active flag are changed afterwards.
  view.panels[1] = view.panels[0];
  view.panels[1].title = "Z:\\tmp\\h10rh\\fx";
  view.panels[1].active = false;
  view.promptFolder = folder;
  Screen screen(120, 40);
  DrawDesktop(screen, view);
  // The lines are asked for without marks, as the captured files are compared as plain text.
  const std::vector<std::string> lines = ScreenLines(screen, Text());
  const std::vector<std::string> captured = Captured("long_folder.txt");
  ASSERT_EQ(captured.size(), 40u);
  // The top line up to the clock, the column titles, the prompt.
  EXPECT_EQ(Part(lines, 0, 0, 110, 1), Part(captured, 0, 0, 110, 1));
  // The prompt is on row 38, above the key bar, and is compared as far as column 110, like the
  // rows at the top.
  EXPECT_EQ(Part(lines, 0, 38, 110, 38), Part(captured, 0, 38, 110, 38));
}

TEST(ScreenCaptured, ModalsLieWhereTheRealHostDrawsThem) {
  std::vector<std::string> numbered;
  for (int i = 0; i < 50; ++i) {
    char name[4];
    std::snprintf(name, sizeof name, "a%02d", i);
    numbered.push_back(name);
  }
  // Eight times 18 characters make a name of 144, longer than the screen's 120 columns by itself.
  // The message below uses it twice in one path, so that line has to be cut.
  const std::string longFolder = [] {
    std::string repeated;
    for (int i = 0; i < 8; ++i) repeated += "verylongfoldername";
    return repeated;
  }();
  // The draw member is a std::function because some of the lambdas capture a local by reference
  // and others nothing, which gives each its own type. The captured strings are declared above the
  // table, so they outlive the calls.
  const struct {
    const char* file;
    std::function<Drawn(Screen&)> draw;
  } cases[] = {
      {"menu_of_two.txt",
       [](Screen& screen) {
         MenuView menu;
         menu.bottom = "Del, F2-F6, F11";
         menu.rows = {{"docs"}, {"downloads"}};
         return DrawMenu(screen, menu, AsIs);
       }},
      {"plugins_menu.txt",
       [](Screen& screen) {
         MenuView menu;
         menu.title = "Plugin commands";
         menu.bottom = "F4 - set hot key";
         menu.rows = {{"Tavrin", false, 'A'}};
         return DrawMenu(screen, menu, AsIs);
       }},
      {"long_menu.txt",
       [&numbered](Screen& screen) {
         MenuView menu;
         menu.bottom = "Del, F2-F6, F11";
         for (const std::string& name : numbered) menu.rows.push_back({name});
         return DrawMenu(screen, menu, AsIs);
       }},
      {"question.txt",
       [](Screen& screen) {
         MessageView message;
         message.title = "Delete shortcut";
         message.lines = {"Do you wish to delete the shortcut", "downloads"};
         message.buttons = {"&Delete", "&All", "&Skip", "Cancel"};
         return DrawMessage(screen, message, AsIs);
       }},
      {"long_message.txt",
       [&longFolder](Screen& screen) {
         MessageView message;
         message.title = "Directory not found";
         message.lines = {
             "The directory",
             "Z:\\tmp\\h10rh\\fx\\docs\\" + longFolder + "\\" + longFolder,
             "does not exist. Go to the nearest existing directory",
             "Z:\\tmp\\h10rh\\fx\\docs"};
         message.buttons = {"Yes", "No"};
         return DrawMessage(screen, message, AsIs);
       }},
      {"apply_command.txt",
       [](Screen& screen) {
         std::vector<far::FarDialogItem> items = {
             Item(far::DI_DOUBLEBOX, 1, 1, 70, 6, "Apply command"),
             Item(far::DI_TEXT, 3, 2, 17, 0, "&Command:"),
             Item(far::DI_EDIT, 3, 3, 68, 0, ""),
             Item(far::DI_SINGLEBOX, 2, 4, 69, 4, ""),
             Item(far::DI_BUTTON, 28, 5, 0, 0, "OK"),
             Item(far::DI_BUTTON, 37, 5, 0, 0, "Cancel"),
         };
         items[2].Flags = far::DIF_HISTORY;
         return DrawDialog(screen, -1, -1, 72, 8, items, AsIs);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> captured = Captured(c.file);
    // A failed ASSERT leaves the whole test, so the cases after an unreadable capture are not run;
    // a difference in the cells below is only noted and the loop goes on.
    ASSERT_EQ(captured.size(), 40u);
    // Each modal gets a blank screen, so nothing of the case before it can lie in its margin.
    Screen screen(120, 40);
    const Drawn drawn = c.draw(screen);
    const std::vector<std::string> lines = ScreenLines(screen, Text());
    // Only the rectangle the draw call reports is compared. It is cut from both screens at the
    // same position, so a box that is right in itself but one column off fails too.
    EXPECT_EQ(Part(lines, drawn.x1, drawn.y1, drawn.x2, drawn.y2),
              Part(captured, drawn.x1, drawn.y1, drawn.x2, drawn.y2));
  }
}

}  // namespace
}  // namespace standin::screen
