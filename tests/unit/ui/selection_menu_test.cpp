// The host-menu loop and the text and program menus, driven through the
// stand-in host's services.
#include <string>
#include <vector>

#include "ui/name_value_menu.h"
#include "ui/plain_list_menu.h"
#include "ui/program_menu.h"
#include "ui/shortcut_menu.h"
#include "ui_fixture.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;
using Texts = std::vector<std::string>;

using MenuTest = UiTest;

// An empty list is handled before the host is called: the result is 0 and the out item keeps its
// old value. This holds even for the program menu, which does show a list of one.
TEST_F(MenuTest, EmptyListReturnsZeroInEveryMenuWithoutShowingOne) {
  Texts texts;
  std::string text = "untouched";
  store::ShortcutList shortcuts;
  store::Shortcut shortcut{"c", "untouched", false};
  std::vector<std::string> values;
  EXPECT_EQ(PlainListMenu().Run(texts, &text), 0);
  EXPECT_EQ(NameValueMenu().Run(texts, &text), 0);
  EXPECT_EQ(ProgramMenu().Run(shortcuts, &shortcut), 0);
  EXPECT_EQ(ShortcutMenu(values).Run(shortcuts, &shortcut), 0);
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(shortcut.name, "untouched");
  EXPECT_EQ(Transcript(), "");
}

// Run returns 1 for a chosen item, whether it was picked in a menu or taken without one; the value
// is neither a row index nor a count.
TEST_F(MenuTest, OneItemIsReturnedAtOnceExceptByTheProgramMenu) {
  Texts texts{"only"};
  std::string text;
  EXPECT_EQ(PlainListMenu().Run(texts, &text), 1);
  EXPECT_EQ(text, "only");
  text.clear();
  EXPECT_EQ(NameValueMenu().Run(texts, &text), 1);
  EXPECT_EQ(text, "only");
  store::ShortcutList shortcuts{{"", "docs", false}};
  store::Shortcut shortcut;
  std::vector<std::string> values;
  EXPECT_EQ(ShortcutMenu(values).Run(shortcuts, &shortcut), 1);
  EXPECT_EQ(shortcut.name, "docs");
  EXPECT_EQ(Transcript(), "");

  store::ShortcutList programs{{"Accessories", "Notepad", false}};
  // Row 0 is picked and Run still returns 1, so a choice of the first row cannot be confused with
  // the 0 of a closed menu. In the row, "Accessories" has 11 characters, its column is 12 wide and
  // the name starts at offset 13.
  Answer("menu 0");
  EXPECT_EQ(ProgramMenu().Run(programs, &shortcut), 1);
  EXPECT_EQ(shortcut.name, "Notepad");
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"F11, Ctrl+Enter, Shift+Enter\" "
            "help=\"\" "
            "breakkeys=0x1000D,0x4000D,0x7A\n"
            "  \"Accessories  Notepad\"\n"
            "  -> 0\n");
}

TEST_F(MenuTest, PlainListShowsItsTextsAndReturnsTheChosenOne) {
  Texts texts{"Work", "Work/Src", "Other"};
  std::string chosen;
  Answer("menu 1");
  EXPECT_EQ(PlainListMenu().Run(texts, &chosen), 1);
  EXPECT_EQ(chosen, "Work/Src");
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
            "  \"Work\"\n"
            "  \"Work/Src\"\n"
            "  \"Other\"\n"
            "  -> 1\n");
}

// The sentinel shows that a cancelled menu writes nothing, so callers must test the result before
// using the item.
TEST_F(MenuTest, EscReturnsZeroAndLeavesTheOutItem) {
  Texts texts{"a", "b"};
  std::string chosen = "untouched";
  Answer("menu esc");
  EXPECT_EQ(PlainListMenu().Run(texts, &chosen), 0);
  EXPECT_EQ(chosen, "untouched");
}

TEST_F(MenuTest, NameValueModesAndTheirKeys) {
  // The text is split at "%" into a name and a value. "plain" has no separator and stands for
  // both, so it appears twice in the two-column view and once among the values.
  Texts texts{"PATH%C:\\bin", "HOME%C:\\Users\\me", "plain"};
  std::string chosen;
  SetInt(IntSetting::SH_MENU_MODE_EV, 1);
  // The three answers drive one Run call: F3 switches from mode 1 to the values, F2 switches back
  // to two columns, and the last answer picks row 2. A mode key redraws the menu inside the loop
  // and never returns to the caller.
  Answer("menu F3");
  Answer("menu F2 1");
  Answer("menu 2");
  EXPECT_EQ(NameValueMenu().Run(texts, &chosen), 1);
  EXPECT_EQ(chosen, "plain");
  const std::string header =
      "Menu flags=7 title=\"\" bottom=\"F2, F3\" help=\"\" "
      "breakkeys=0x71,0x72\n";
  // The longest name, "plain", has 5 characters, so the name column is 6 wide and values start at
  // offset 7.
  const std::string twoColumns =
      "  \"PATH   C:\\bin\"\n"
      "  \"HOME   C:\\Users\\me\"\n"
      "  \"plain  plain\"\n";
  const std::string values =
      "  \"C:\\bin\"\n"
      "  \"C:\\Users\\me\"\n"
      "  \"plain\"\n";
  EXPECT_EQ(Transcript(),
            header + twoColumns + "  -> break 1 (F3) row 0\n" +  //
                header + values + "  -> break 0 (F2) row 1\n" +  //
                header + twoColumns + "  -> 2\n");
  // Each key saved the settings at once.
  EXPECT_EQ(StoredInt(IntSetting::SH_MENU_MODE_EV), 1);
}

TEST_F(MenuTest, NameValueModeOutsideOneAndTwoShowsTheValues) {
  // Mode 2 is the regular values view and serves as the reference; 0, 3 and -1 must give the same
  // transcript, so a stray stored number still yields a usable menu.
  for (int mode : {0, 2, 3, -1}) {
    SCOPED_TRACE(mode);
    SetInt(IntSetting::SH_MENU_MODE_EV, mode);
    Texts texts{"A%x", "B%y"};
    std::string chosen;
    Answer("menu 0");
    EXPECT_EQ(NameValueMenu().Run(texts, &chosen), 1);
    EXPECT_EQ(Transcript(),
              "Menu flags=7 title=\"\" bottom=\"F2, F3\" help=\"\" "
              "breakkeys=0x71,0x72\n"
              "  \"x\"\n"
              "  \"y\"\n"
              "  -> 0\n");
  }
}

// The menu is left with Esc and Run returns 0, yet mode 2 is already stored: saving depends on the
// key, not on an item being chosen.
TEST_F(MenuTest, NameValueF3IsSavedAtOnce) {
  SetInt(IntSetting::SH_MENU_MODE_EV, 1);
  Texts texts{"A%x", "B%y"};
  std::string chosen;
  Answer("menu F3");
  Answer("menu esc");
  EXPECT_EQ(NameValueMenu().Run(texts, &chosen), 0);
  EXPECT_EQ(StoredInt(IntSetting::SH_MENU_MODE_EV), 2);
}

// Unlike Esc, these keys also fill the out item: each closes the menu on row 1, so the caller
// receives "Calc" together with the request.
TEST_F(MenuTest, ProgramMenuKeysCloseWithTheirRequests) {
  store::ShortcutList programs{{"Games", "Chess", false},
                               {"Tools", "Calc", false}};
  struct Case {
    const char* answer;
    int result;
  };
  const Case cases[] = {{"menu Ctrl+Enter 1", ProgramMenu::kSetPanelToFolder},
                        {"menu Shift+Enter 1", ProgramMenu::kOpenFolder},
                        {"menu F11 1", ProgramMenu::kRebuildList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    store::Shortcut chosen;
    Answer(c.answer);
    EXPECT_EQ(ProgramMenu().Run(programs, &chosen), c.result);
    EXPECT_EQ(chosen.name, "Calc");
  }
  // Each request is the negated code of its break key, as listed in the menu's transcript: 0x4000D
  // is 262157, 0x1000D is 65549 and 0x7A is 122. Being negative, they cannot clash with the 0 and
  // 1 that Run returns otherwise.
  EXPECT_EQ(ProgramMenu::kSetPanelToFolder, -262157);
  EXPECT_EQ(ProgramMenu::kOpenFolder, -65549);
  EXPECT_EQ(ProgramMenu::kRebuildList, -122);
  Transcript();
}

TEST_F(MenuTest, ProgramMenuF11FlipsGroupingInMemoryOnly) {
  store::ShortcutList programs{{"Games", "Chess", false},
                               {"Tools", "Calc", false}};
  store::Shortcut chosen;
  // The save puts a known 1 into the store; without it, the later check could not tell an unsaved
  // flip from a value that was never stored.
  host::TheSettings().SaveSettings();  // grouping 1 stored
  Answer("menu F11");
  EXPECT_EQ(ProgramMenu().Run(programs, &chosen), ProgramMenu::kRebuildList);
  EXPECT_EQ(GetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 0);
  // Memory now holds 0 while the store keeps 1, in contrast to the name-value menu, whose mode
  // keys save.
  EXPECT_EQ(StoredInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 1);
  // Grouping off: the title marks the ungrouped view.
  Answer("menu F11");
  EXPECT_EQ(ProgramMenu().Run(programs, &chosen), ProgramMenu::kRebuildList);
  EXPECT_EQ(GetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 1);
  // The rows are the same in both views because the menu only flips the setting and returns
  // kRebuildList; it shows whatever list it is given, and regrouping is left to the caller.
  const std::string rows = "  \"Games  Chess\"\n  \"Tools  Calc\"\n";
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"F11, Ctrl+Enter, Shift+Enter\" "
            "help=\"\" "
            "breakkeys=0x1000D,0x4000D,0x7A\n" +
                rows + "  -> break 2 (F11) row 0\n" +
                "Menu flags=7 title=\"*\" bottom=\"F11, Ctrl+Enter, "
                "Shift+Enter\" help=\"\" "
                "breakkeys=0x1000D,0x4000D,0x7A\n" +
                rows + "  -> break 2 (F11) row 0\n");
  // Any value but 1 shows the mark.
  SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 2);
  // The title is computed from the current setting on request, so it can be checked without
  // running a menu.
  EXPECT_EQ(ProgramMenu().Title().str(), "*");
}

}  // namespace
}  // namespace tavrin::ui
