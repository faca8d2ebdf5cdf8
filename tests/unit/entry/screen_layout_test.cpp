// The layout rules the dialog layout tests apply: each kind of fault is
// found where the host would draw it, a layout the host draws whole passes,
// and centred groups land where the host puts them.
#include "screen_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tavrin::entry::layout {
namespace {

far::FarDialogItem Item(int type, int x1, int y1, int x2, int y2,
                        const std::string& text = std::string(),
                        far::DWORD flags = 0) {
  // Zeroing the item matters for the text: strncpy does not end a text that fills its limit, so
  // the last byte must already be zero.
  far::FarDialogItem item{};
  item.Type = type;
  item.X1 = x1;
  item.Y1 = y1;
  item.X2 = x2;
  item.Y2 = y2;
  item.Flags = flags;
  std::strncpy(item.Data, text.c_str(), sizeof item.Data - 1);
  return item;
}

// Stands where the layout functions take a text conversion; the texts of these tests are plain
// ASCII and need none.
std::string AsIs(const std::string& text) { return text; }

struct LayoutCase {
  const char* name;
  std::vector<far::FarDialogItem> items;
  // The messages LayoutFaults must give, in this order; an empty list means that the layout
  // passes.
  std::vector<std::string> faults;
};

TEST(ScreenLayoutTest, FindsEachFaultWhereTheHostDrawsIt) {
  using far::DI_BUTTON;
  using far::DI_CHECKBOX;
  using far::DI_DOUBLEBOX;
  using far::DI_EDIT;
  using far::DI_SINGLEBOX;
  using far::DI_TEXT;
  // Widths count drawn columns. "[x] Going far away" has 18, so from column 3 it ends at 20, where
  // the next item starts. "Label:" fills 3 to 8, and an edit at 9 touches it. "Too wide" needs 10
  // columns with its blanks, but a box from 1 to 10 has 8 inside its frame. The centred buttons
  // take 6 + 1 + 6 = 13 of 40 columns, so they start at 13 and the second covers 20 to 25.
  const LayoutCase cases[] = {
      {"a dialog the host draws whole",
       {Item(DI_DOUBLEBOX, 1, 1, 38, 6, "Title"),
        Item(DI_TEXT, 3, 2, 17, 0, "&Name:"), Item(DI_EDIT, 3, 3, 36, 0),
        Item(DI_SINGLEBOX, 2, 4, 37, 4), Item(DI_BUTTON, 10, 5, 0, 0, "OK"),
        Item(DI_BUTTON, 17, 5, 0, 0, "&Cancel")},
       {}},
      {"a check box runs into the next item of its row",
       {Item(DI_CHECKBOX, 3, 2, 0, 0, "Going &far away"),
        Item(DI_CHECKBOX, 20, 2, 0, 0, "Next")},
       {"item 0 CHECKBOX \"[x] Going far away\" (row 2, columns 3-20) "
        "overlaps item 1 CHECKBOX \"[x] Next\" (row 2, columns 20-27)"}},
      {"two items with no blank column between them",
       {Item(DI_TEXT, 3, 2, 0, 0, "Label:"), Item(DI_EDIT, 9, 2, 20, 0)},
       {"item 0 TEXT \"Label:\" (row 2, columns 3-8) touches item 1 EDIT "
        "\"\" (row 2, columns 9-20) with no blank column between them"}},
      {"a text longer than its width, the '&' counted",
       {Item(DI_TEXT, 3, 2, 8, 0, "&Fitted"),
        Item(DI_TEXT, 3, 3, 8, 0, "Fitted")},
       {"item 0 TEXT \"Fitte\" (row 2, columns 3-7): its text is cut at "
        "column 8"}},
      {"a text without X2 runs its whole length",
       {Item(DI_TEXT, 3, 2, 0, 0, "A rather long label"),
        Item(DI_EDIT, 15, 2, 30, 0)},
       {"item 0 TEXT \"A rather long label\" (row 2, columns 3-21) overlaps "
        "item 1 EDIT \"\" (row 2, columns 15-30)"}},
      {"an edit line's history arrow on its box's frame",
       {Item(DI_DOUBLEBOX, 1, 1, 20, 4),
        Item(DI_EDIT, 3, 2, 19, 0, "", far::DIF_HISTORY)},
       {"item 1 EDIT \"\" (row 2, columns 3-20) leaves the inside of item 0 "
        "DOUBLEBOX \"\"",
        "item 0 DOUBLEBOX \"\" overlaps item 1 EDIT \"\" (row 2, columns "
        "3-20)"}},
      {"a box title with no room for its blank columns",
       {Item(DI_DOUBLEBOX, 1, 1, 10, 4, "Too &wide"),
        Item(DI_DOUBLEBOX, 14, 1, 24, 4, "Fitting")},
       {"item 0 DOUBLEBOX \"Too wide\": the title is wider than the box"}},
      {"an item past the dialog's edge",
       {Item(DI_BUTTON, 35, 5, 0, 0, "Cancel")},
       {"item 0 BUTTON \"[ Cancel ]\" (row 5, columns 35-44): outside the "
        "40x8 dialog"}},
      {"an item of a type without a rule",
       {Item(far::DI_RADIOBUTTON, 3, 2, 0, 0, "One")},
       {"item 0 type 9 \"\": no drawing rule for it"}},
      {"centred buttons placed over another item",
       {Item(DI_TEXT, 21, 5, 0, 0, "x"),
        Item(DI_BUTTON, 0, 5, 0, 0, "OK", kCenterGroup),
        Item(DI_BUTTON, 0, 5, 0, 0, "No", kCenterGroup)},
       {"item 0 TEXT \"x\" (row 5, columns 21-21) overlaps item 2 BUTTON "
        "\"[ No ]\" (row 5, columns 20-25)"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog is 40 columns by 8 rows, so the last usable column is 39; the button that runs
    // from 35 to 44 is outside.
    EXPECT_EQ(LayoutFaults(c.items, 40, 8, AsIs), c.faults);
  }
}

TEST(ScreenLayoutTest, CentresAGroupOfOneRowWithOneBlankColumnBetween) {
  const std::vector<far::FarDialogItem> items = {
      Item(far::DI_BUTTON, 0, 5, 0, 0, "&OK", kCenterGroup),
      Item(far::DI_BUTTON, 0, 5, 0, 0, "Cancel", kCenterGroup),
      Item(far::DI_BUTTON, 0, 6, 0, 0, "Help", kCenterGroup)};
  const std::vector<DrawnItem> drawn = LayOut(items, 40);
  // The indexing below needs all three items, so a wrong count has to end the test here.
  ASSERT_EQ(drawn.size(), 3u);
  // "[ OK ] [ Cancel ]" is 17 columns; "[ Help ]" on its own row is 8.
  EXPECT_EQ(drawn[0].cells.front().left, 11);
  EXPECT_EQ(drawn[0].cells.front().right, 16);
  EXPECT_EQ(drawn[1].cells.front().left, 18);
  EXPECT_EQ(drawn[1].cells.front().right, 27);
  EXPECT_EQ(drawn[2].cells.front().left, 16);
  EXPECT_EQ(drawn[2].cells.front().right, 23);
}

TEST(ScreenLayoutTest, DropsTheHotKeyMarkOnly) {
  // Only the first single '&' is a mark. A doubled one becomes one visible '&', a second single
  // one stays, and one at the end of the text stays because no letter follows it.
  EXPECT_EQ(WithoutHotKey("&Name:"), "Name:");
  EXPECT_EQ(WithoutHotKey("Pre&fixes"), "Prefixes");
  EXPECT_EQ(WithoutHotKey("A && B"), "A & B");
  EXPECT_EQ(WithoutHotKey("&One &Two"), "One &Two");
  EXPECT_EQ(WithoutHotKey("End&"), "End&");
}

TEST(ScreenLayoutTest, FindsMenuLinesWiderThanTheSmallestScreen) {
  // This is exactly the widest line a menu can hold, 74 columns, so it must pass, and one more
  // character must be reported as 75.
  const std::string fits(kScreenColumns - kMenuFrameColumns, 'a');
  EXPECT_EQ(MenuFaults({{"title", fits}, {"row 0", "&Short"}}, AsIs),
            std::vector<std::string>());
  EXPECT_EQ(MenuFaults({{"bottom", fits + "b"}}, AsIs),
            std::vector<std::string>{"bottom \"" + fits +
                                     "b\" is 75 columns wide; a menu has 74"});
}

}  // namespace
}  // namespace tavrin::entry::layout
