// The shortcut menu's layouts, keys and grouping, over a stored tree and
// through the stand-in host's services.
#include "ui/shortcut_menu.h"
#include "../host/page_bytes.h"

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "ui_fixture.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;

// Runs the menu on shortcuts kept in a store and compares the text the host was asked to show, row
// by row, with what is expected. A test sets the layout mode and the grouping setting, queues its
// answers through Show and gets back the transcript of one menu run. The run may reorder the list,
// fill the values and set the chosen shortcut, so those members are checked after Show. Settings
// in memory and settings in the registry are read separately, which tells a saved change from an
// unsaved one.
const char kHeader[] =
    "Menu flags=7 title=\"\" bottom=\"Del, F2-F6, F11\" help=\"MenuSelect\" "
    "breakkeys=0x2E,0x71,0x72,0x73,0x74,0x75,0x7A,0x20\n";

class ShortcutMenuTest : public UiTest {
 protected:
  ShortcutMenuTest() {
    Store("", "src", "C:\\src");
    Store("Work", "docs", "D:\\docs|E:\\mirror");
    Store("Work", "a", "D:\\a");
    Store("Work/Projects", "tool", "D:\\tools");
    // As the search lists them: not grouped.
    items_ = {{"Work", "docs", false},
              {"", "src", false},
              {"Work/Projects", "tool", false},
              {"Work", "a", false}};
  }

  // Runs the menu on items_ with the answers given; the transcript of it.
  std::string Show(std::initializer_list<const char*> answers,
                   int expectedResult = 1) {
    // The answers must be queued before Run, which uses them up one for each time the menu is
    // shown: a layout key or F11 shows it again and so needs another answer after it.
    for (const char* answer : answers) Answer(answer);
    ShortcutMenu menu(values_);
    EXPECT_EQ(menu.Run(items_, &chosen_), expectedResult);
    // Taking the transcript also empties it, so tests that call Show in a loop can compare each
    // run's text exactly.
    return Transcript();
  }

  // Run sorts this list in place when grouping is on, so after Show index i is row i of the menu.
  store::ShortcutList items_;
  std::vector<std::string> values_;
  store::Shortcut chosen_;
};

// The root's empty path sorts before "Work", and "Work" before "Work/Projects", so tool comes
// last. Rows count from 0, which makes "menu 3" the fourth row.
TEST_F(ShortcutMenuTest, GroupedByCatalogThenNameInByteOrder) {
  EXPECT_EQ(Show({"menu 3"}), std::string(kHeader) +
                                  "  \"src\"\n"
                                  "  \"a\"\n"
                                  "  \"docs\"\n"
                                  "  \"tool\"\n"
                                  "  -> 3\n");
  EXPECT_EQ(chosen_.name, "tool");
  EXPECT_EQ(chosen_.catalog, "Work/Projects");
  // The caller's list is left in the order shown.
  EXPECT_EQ(items_[1].name, "a");
}

TEST_F(ShortcutMenuTest, UngroupedKeepsTheSearchOrderAndMarksTheTitle) {
  SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 0);
  const std::string transcript = Show({"menu 0"});
  // Written out in full because kHeader has the empty title of the grouped menu.
  EXPECT_EQ(
      transcript,
      "Menu flags=7 title=\"*\" bottom=\"Del, F2-F6, F11\" help=\"MenuSelect\" "
      "breakkeys=0x2E,0x71,0x72,0x73,0x74,0x75,0x7A,0x20\n"
      "  \"docs\"\n"
      "  \"src\"\n"
      "  \"tool\"\n"
      "  \"a\"\n"
      "  -> 0\n");
  EXPECT_EQ(chosen_.name, "docs");
}

TEST_F(ShortcutMenuTest, ModesOutsideOneToFiveShowNamesOnly) {
  // Covers both sides of the range 1 to 5; 7 is also the mode that Space stores. Nothing clears
  // values_ between the passes, so a read in any of them would show.
  for (int mode : {0, 6, 7, -3}) {
    SCOPED_TRACE(mode);
    SetInt(IntSetting::SH_MENU_MODE, mode);
    EXPECT_EQ(Show({"menu 0"}),
              std::string(kHeader) +
                  "  \"src\"\n  \"a\"\n  \"docs\"\n  \"tool\"\n  -> 0\n");
    EXPECT_TRUE(values_.empty())
        << "values read in a mode that does not show them";
  }
}

TEST_F(ShortcutMenuTest, GroupingComparesCatalogsThenNamesByteByByte) {
  // Case-sensitive, a prefix before its extensions, bytes from 0x80 after
  // ASCII; the root's empty path first.
  items_ = {{"work", "x", false},     {"Work", "b", false},
            {"Work", "\xC4x", false}, {"Work", "ab", false},
            {"W", "x", false},        {"Work", "B", false},
            {"", "z", false},         {"Work", "a", false}};
  // Esc gives result 0, yet the list is already sorted by then, because sorting comes before the
  // menu is shown.
  Show({"menu esc"}, 0);
  std::string order;
  for (const store::Shortcut& item : items_) {
    order += item.catalog + ":" + item.name + " ";
  }
  // "W" is a prefix of "Work" and goes first; "B" (0x42) precedes "a" (0x61), and "a" precedes
  // "ab". The byte 0xC4 would come before all of these if bytes were compared as signed. "work"
  // follows every "Work" since 'w' is 0x77 and 'W' 0x57.
  EXPECT_EQ(order, ":z W:x Work:B Work:a Work:ab Work:b Work:\xC4x work:x ");
}

TEST_F(ShortcutMenuTest, ValuesAreReadOnlyInTheModesThatShowThem) {
  // Mode 1 shows names, 2 values, 3 names and values, 4 catalogs and names, and 5 all three
  // columns.
  const struct {
    int mode;
    bool reads;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SetInt(IntSetting::SH_MENU_MODE, c.mode);
    // Without this the four values read in mode 3 would still be there when mode 4 is checked.
    values_.clear();
    Show({"menu 0"});
    EXPECT_EQ(values_.size(), c.reads ? items_.size() : 0u);
  }
}

TEST_F(ShortcutMenuTest, FunctionKeysSwitchTheLayoutAndSaveAtOnce) {
  // Names at most 4 long: values at 6 in two columns. Catalogs at most 13
  // long: names at 15 in two columns; names at 14 and values at 14 + 5 in
  // three.
  const std::string transcript =
      Show({"menu F3", "menu F4", "menu F5", "menu F6", "menu 2"});
  // The break number is the key's index in the header's breakkeys, counted from 0: Del is 0, F2 to
  // F6 are 1 to 5, F11 is 6 and Space is 7. Four breaks make five showings, each with its own
  // header.
  EXPECT_EQ(transcript, std::string(kHeader) +
                            "  \"src\"\n  \"a\"\n  \"docs\"\n  \"tool\"\n" +
                            "  -> break 2 (F3) row 0\n" + kHeader +
                            "  \"C:\\src\"\n"
                            "  \"D:\\a\"\n"
                            "  \"D:\\docs|E:\\mirror\"\n"
                            "  \"D:\\tools\"\n"
                            "  -> break 3 (F4) row 0\n" +
                            kHeader +
                            "  \"src   C:\\src\"\n"
                            "  \"a     D:\\a\"\n"
                            "  \"docs  D:\\docs|E:\\mirror\"\n"
                            "  \"tool  D:\\tools\"\n"
                            "  -> break 4 (F5) row 0\n" +
                            kHeader +
                            "  \"               src\"\n"
                            "  \"Work           a\"\n"
                            "  \"Work           docs\"\n"
                            "  \"Work/Projects  tool\"\n"
                            "  -> break 5 (F6) row 0\n" +
                            kHeader +
                            // The catalog once per run of a catalog.
                            "  \"              src  C:\\src\"\n"
                            "  \"Work          a    D:\\a\"\n"
                            "  \"              docs D:\\docs|E:\\mirror\"\n"
                            "  \"Work/Projects tool D:\\tools\"\n"
                            "  -> 2\n");
  EXPECT_EQ(chosen_.name, "docs");
  // StoredInt builds new settings from the registry, so 5 here means that the mode of the last
  // key, F6, was written and not just set in memory.
  EXPECT_EQ(StoredInt(IntSetting::SH_MENU_MODE), 5);
  // The values follow the order shown.
  EXPECT_EQ(values_,
            (std::vector<std::string>{"C:\\src", "D:\\a", "D:\\docs|E:\\mirror",
                                      "D:\\tools"}));
}

TEST_F(ShortcutMenuTest, EachLayoutKeyStoresItsMode) {
  const char* const keys[] = {"menu F2", "menu F3", "menu F4",
                              "menu F5", "menu F6", "menu Space"};
  // Each mode equals its key's break index; 6 is left out because F11 changes the grouping, not
  // the layout.
  const int modes[] = {1, 2, 3, 4, 5, 7};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(keys[i]);
    // Stored as 3 first, so that every key's own save shows, F2's too.
    SetInt(IntSetting::SH_MENU_MODE, 3);
    host::TheSettings().SaveSettings();
    // The layout key shows the menu again, and Esc then ends it with 0. Cancelling does not undo
    // the mode already saved.
    Show({keys[i], "menu esc"}, 0);
    EXPECT_EQ(StoredInt(IntSetting::SH_MENU_MODE), modes[i]);
  }
}

TEST_F(ShortcutMenuTest, UngroupedThreeColumnsShowEveryCatalog) {
  SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 0);
  SetInt(IntSetting::SH_MENU_MODE, 5);
  // Two neighbours of one catalog are the case where grouping would leave one catalog blank. Names
  // start at 4 + 1 = 5 and values at 5 + 4 + 1 = 10.
  items_ = {{"Work", "a", false}, {"Work", "docs", false}};
  const std::string transcript = Show({"menu 0"});
  EXPECT_NE(transcript.find(
                "  \"Work a    D:\\a\"\n  \"Work docs D:\\docs|E:\\mirror\"\n"),
            std::string::npos)
      << transcript;
}

TEST_F(ShortcutMenuTest, F11FlipsGroupingWithoutSavingIt) {
  // Puts the grouping value into the registry while it is still the default, before the test
  // changes it in memory.
  host::TheSettings().SaveSettings();
  SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 0);
  const std::string transcript = Show({"menu F11", "menu 0"});
  // Shown in search order first, then grouped.
  EXPECT_NE(transcript.find("title=\"*\""), std::string::npos);
  EXPECT_NE(
      transcript.find("  -> break 6 (F11) row 0\n" + std::string(kHeader) +
                      "  \"src\"\n  \"a\"\n  \"docs\"\n  \"tool\"\n  -> 0\n"),
      std::string::npos)
      << transcript;
  EXPECT_EQ(GetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 1);
  // The registry keeps the value of the last save, made before the flip.
  SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 1);
  // The first flip went from 0 to 1, the value the registry holds, so it could not show whether
  // F11 saves. This one ends at 0 in memory against 1 in the registry.
  Answer("menu F11");
  Answer("menu esc");
  ShortcutMenu menu(values_);
  EXPECT_EQ(menu.Run(items_, &chosen_), 0);
  EXPECT_EQ(GetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 0);
  EXPECT_EQ(StoredInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE), 1);
  Transcript();
}

TEST_F(ShortcutMenuTest, DelReturnsTheHighlightedShortcut) {
  // Show itself checks the result code; the highlighted row 2 must be handed over in chosen_ just
  // as for a normal choice.
  EXPECT_NE(Show({"menu Del 2"}, ShortcutMenu::kDelete), "");
  EXPECT_EQ(chosen_.name, "docs");
  EXPECT_EQ(chosen_.catalog, "Work");
  // Pins the value apart from 1 for a chosen shortcut and 0 for a cancelled menu.
  EXPECT_EQ(ShortcutMenu::kDelete, -1);
  // The menu itself deletes nothing.
  EXPECT_TRUE(Exists("Work", "docs"));
}

TEST_F(ShortcutMenuTest, LongCatalogIsCutWhereTheNameBegins) {
  SetInt(IntSetting::SH_MENU_MODE, 4);
  const std::string catalog(60, 'c');
  items_ = {{catalog, "x", false}, {"", "yy", false}};
  // The name column starts at 51 at the latest, so the catalog of 60 loses its last 9 characters
  // and no space is left before "x". The root's row comes first through the sorting.
  EXPECT_EQ(Show({"menu 0"}), std::string(kHeader) + "  \"" +
                                  std::string(51, ' ') + "yy\"\n" + "  \"" +
                                  std::string(51, 'c') + "x\"\n  -> 0\n");
}

TEST_F(ShortcutMenuTest, LongValueIsCompactedInOneColumn) {
  SetInt(IntSetting::SH_MENU_MODE, 2);
  std::string longPath = "C:\\";
  // Zero padding keeps every folder at 9 characters with its backslash: 3 + 21 * 9 + 8 for the
  // file name makes a path of 200.
  for (int i = 0; i <= 20; ++i) {
    longPath +=
        "folder" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\\";
  }
  longPath += "xxxx.txt";
  const std::string wholePath = longPath.substr(0, 127);
  Store("", "long", longPath);
  Store("", "whole", wholePath);
  items_ = {{"", "long", false}, {"", "whole", false}};
  // The path of 200 shrinks to 126 characters: 3 + 12 * 9 for the whole folders, "fol...", and the
  // backslash with the file name, which is kept. The value of 127 stays as it is.
  EXPECT_EQ(Show({"menu 0"}), std::string(kHeader) +
                                  "  "
                                  "\"C:"
                                  "\\folder00\\folder01\\folder02\\folder03\\fo"
                                  "lder04\\folder05\\folder06\\"
                                  "folder07\\folder08\\folder09\\folder10\\fold"
                                  "er11\\fol...\\xxxx.txt\"\n" +
                                  "  \"" + wholePath + "\"\n  -> 0\n");
}

TEST_F(ShortcutMenuTest, UnreadableValueShowsAnEmptyColumn) {
  SetInt(IntSetting::SH_MENU_MODE, 3);
  // "gone" was never stored. Its row still pads the name to 4 + 2, and its empty entry in values_
  // keeps the later values level with their rows.
  items_ = {{"", "src", false}, {"", "gone", false}};
  EXPECT_EQ(
      Show({"menu 1"}),
      std::string(kHeader) + "  \"gone  \"\n  \"src   C:\\src\"\n  -> 1\n");
  EXPECT_EQ(chosen_.name, "src");
  EXPECT_EQ(values_, (std::vector<std::string>{"", "C:\\src"}));
}

TEST_F(ShortcutMenuTest, PermanentAndTemporaryOfOneNameStandSideBySide) {
  Store("Work", "docs", "T:\\temp", true);
  items_ = {{"Work", "docs", false},
            {"", "src", false},
            {"Work", "a", false},
            {"Work", "docs", true}};
  SetInt(IntSetting::SH_MENU_MODE, 3);
  // Kept in a statement of its own because the expected text below reads items_[2], which is right
  // only after Run has sorted the list.
  const std::string transcript = Show({"menu 3"});
  EXPECT_EQ(transcript,
            std::string(kHeader) +
                "  \"src   C:\\src\"\n"
                "  \"a     D:\\a\"\n" +
                (items_[2].temporary ? "  \"docs  T:\\temp\"\n"
                                       "  \"docs  D:\\docs|E:\\mirror\"\n"
                                     : "  \"docs  D:\\docs|E:\\mirror\"\n"
                                       "  \"docs  T:\\temp\"\n") +
                "  -> 3\n");
  EXPECT_EQ(chosen_.name, "docs");
  // Catalog and name are equal for the two, so either may come first; the chosen row 3 must be the
  // one that row 2 is not.
  EXPECT_NE(chosen_.temporary, items_[2].temporary);
}

// The entry of a typed name that is a folder of the current directory
// beside a shortcut of the same name: only their directories tell them
// apart, so every layout shows that column; the typed path keeps the first
// row and shows the folder's full path.
TEST_F(ShortcutMenuTest, ATypedPathBesideItsNamesakeShowsTheDirectories) {
  Store("", "Docs2", "C:\\docs2");
  const std::string full =
      host::ToAnsi(platform::FullPathName(platform::OemText("docs"))).str();
  // Byte order alone would put "Docs2" before "docs", so the expected rows show that the typed
  // entry is moved to the top. The order matters in another way too: the list starts with that
  // entry last.
  const store::ShortcutList withTwin = {{"", "src", false},
                                        {"Work", "docs", false},
                                        {"", "Docs2", false},
                                        {"", "docs", false, true}};
  struct Case {
    int mode;
    std::vector<std::string> rows;
  };
  // Mode 1 is shown as names and values, with values at 5 + 2 = 7, and mode 4 as all three
  // columns, with values at 5 + 5 + 1 = 11. Mode 2 already shows the directories and stays as it
  // is.
  const Case cases[] = {
      {1,
       {"docs   " + full, "Docs2  C:\\docs2", "src    C:\\src",
        "docs   D:\\docs|E:\\mirror"}},
      {4,
       {"     docs  " + full, "     Docs2 C:\\docs2", "     src   C:\\src",
        "Work docs  D:\\docs|E:\\mirror"}},
      {2, {full, "C:\\docs2", "C:\\src", "D:\\docs|E:\\mirror"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetInt(IntSetting::SH_MENU_MODE, c.mode);
    // The previous run left items_ sorted, so each mode starts again from the unsorted list.
    items_ = withTwin;
    std::string rows;
    for (const std::string& row : c.rows) {
      // The full path depends on the directory the test runs in and may hold characters beyond
      // ASCII, so the row goes through the OEM page to UTF-8 before it is compared with the
      // transcript.
      rows += "  \"" + host_.OemToUtf8(host::testing::OemBytes(row)) + "\"\n";
    }
    EXPECT_EQ(Show({"menu 0"}), kHeader + rows + "  -> 0\n");
    EXPECT_TRUE(chosen_.typedPath);
    // No shortcut "docs" is stored in the root, so this value can come only from the typed path.
    EXPECT_EQ(values_.front(), full);
    EXPECT_EQ(StoredInt(IntSetting::SH_MENU_MODE), 1) << "shown, not saved";
  }

  // Without a namesake the layout is the setting's.
  SetInt(IntSetting::SH_MENU_MODE, 1);
  // "Docs2" is no namesake of "docs", so mode 1 shows names alone, but the typed path still takes
  // the first row.
  items_ = {
      {"", "src", false}, {"", "Docs2", false}, {"", "docs", false, true}};
  EXPECT_EQ(Show({"menu 0"}), std::string(kHeader) +
                                  "  \"docs\"\n  \"Docs2\"\n  \"src\"\n"
                                  "  -> 0\n");
}

}  // namespace
}  // namespace tavrin::ui
