// Choosing one shortcut or catalog from a stored tree, through the store's
// searches, the menus and the stand-in host's services.
#include "ui/choosers.h"

#include <string>

#include "ui_fixture.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;

// The rows and answer of every menu in a transcript on one line, and the
// answer of every message box.
std::string MenuRows(const std::string& transcript) {
  std::string rows;
  bool inMenu = false;
  std::size_t start = 0;
  while (start < transcript.size()) {
    // A final line without a newline runs to the end of the text. start then passes size(), which
    // ends the loop.
    std::size_t end = transcript.find('\n', start);
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(start, end - start);
    start = end + 1;
    const bool menu = line.rfind("Menu ", 0) == 0;
    if (menu || line.rfind("Message ", 0) == 0) {
      // The header's flags, title and keys are dropped, so tests that use this helper don't depend
      // on them. Blocks are separated by one space, with none before the first.
      rows +=
          std::string(rows.empty() ? "" : " ") + (menu ? "menu:" : "message");
      // A message box clears the flag, so quoted lines in its text are not taken for menu rows;
      // its "  -> " answer is still kept.
      inMenu = menu;
    } else if (line.rfind("  -> ", 0) == 0 ||
               (inMenu && line.rfind("  \"", 0) == 0)) {
      // Cutting two characters removes the indent: "  -> 1" is appended as " -> 1".
      rows += " " + line.substr(2);
    }
  }
  return rows;
}

class ChooserTest : public UiTest {
 protected:
  // In mode 1 the expected rows hold names alone; a test that needs catalogs in its rows sets
  // another mode. The base fixture is already constructed when this runs.
  ChooserTest() { SetInt(IntSetting::SH_MENU_MODE, 1); }

  store::Shortcut chosen_;
};

// The search for "docs" leaves "src" out, so one candidate remains and both values of the setting
// must give the same result.
TEST_F(ChooserTest, OneMatchIsTakenWithoutAMenuWhateverTheSetting) {
  Store("", "docs", "C:\\docs");
  Store("", "src", "C:\\src");
  for (int expand : {0, 1}) {
    SCOPED_TRACE(expand);
    SetInt(IntSetting::ALWAYS_EXPAND_SHORTCUTS, expand);
    // Without the reset, the second pass could succeed on the name left by the first.
    chosen_ = store::Shortcut();
    EXPECT_TRUE(ChooseShortcut("", "docs", &chosen_));
    EXPECT_EQ(chosen_.name, "docs");
    EXPECT_EQ(Transcript(), "");
  }
}

// The search takes "doc" as a prefix, so both names are candidates. "docs" is stored first, yet
// "doc" is expected as row 0, so row 1 is the longer name.
TEST_F(ChooserTest, ExactMatchAheadOfLongerNamesDependsOnTheSetting) {
  Store("", "docs", "C:\\docs");
  Store("", "doc", "C:\\doc");
  SetInt(IntSetting::ALWAYS_EXPAND_SHORTCUTS, 1);
  Answer("menu 1");
  EXPECT_TRUE(ChooseShortcut("", "doc", &chosen_));
  EXPECT_EQ(chosen_.name, "docs");
  EXPECT_EQ(MenuRows(Transcript()), "menu: \"doc\" \"docs\" -> 1");

  SetInt(IntSetting::ALWAYS_EXPAND_SHORTCUTS, 0);
  EXPECT_TRUE(ChooseShortcut("", "doc", &chosen_));
  EXPECT_EQ(chosen_.name, "doc");
  // Reading the transcript also empties it, so the menu of the first call is gone and this checks
  // the second call alone.
  EXPECT_EQ(Transcript(), "");
}

// With ALWAYS_EXPAND_SHORTCUTS at 0 only a single exact match ahead of other
// names skips the menu; a list without an exact match, or with two of them,
// is offered.
TEST_F(ChooserTest, OnlyOneExactMatchSkipsTheMenuWhenNotExpanding) {
  Store("", "doc", "C:\\doc");
  Store("", "docs", "C:\\docs");
  Store("", "docx", "C:\\docx");
  Store("Work", "docx", "D:\\docx");
  // This entry stands beside the first root "docs" instead of replacing it, which gives the
  // searches below two exact matches within one catalog.
  Store("", "docs", "T:\\docs", true);
  SetInt(IntSetting::ALWAYS_EXPAND_SHORTCUTS, 0);
  const struct {
    const char* name;
    const char* answer;  // the menu's answer, or null when none is shown
    const char* rows;    // the menu as shown
    const char* chosen;
  } cases[] = {
      {"doc", nullptr, "", "doc"},  // one exact match ahead of docs, docx
      {"do", "menu 0", "menu: \"doc\" \"docs\" \"docs\" \"docx\" \"docx\" -> 0",
       "doc"},
      {"docs", "menu 1", "menu: \"docs\" \"docs\" -> 1", "docs"},
      {"docx", "menu 1", "menu: \"docx\" \"docx\" -> 1", "docx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An answer is queued only where a menu is expected; the "doc" case must finish without using
    // one.
    if (c.answer != nullptr) Answer(c.answer);
    chosen_ = store::Shortcut();
    EXPECT_TRUE(ChooseShortcut("", c.name, &chosen_));
    EXPECT_EQ(chosen_.name, c.chosen);
    EXPECT_EQ(MenuRows(Transcript()), c.rows);
  }
}

TEST_F(ChooserTest, SameNameInTwoCatalogsAlwaysShowsTheMenu) {
  Store("", "docs", "C:\\docs");
  Store("Work", "docs", "D:\\docs");
  SetInt(IntSetting::ALWAYS_EXPAND_SHORTCUTS, 0);
  // Mode 4 puts the catalog in front of the name. The longest catalog text, "/Work", has 5
  // characters, so its column is 6 wide and names start at offset 7; the root's row therefore
  // begins with seven spaces.
  SetInt(IntSetting::SH_MENU_MODE, 4);
  Answer("menu 1");
  EXPECT_TRUE(ChooseShortcut("", "docs", &chosen_));
  // Searched from the root, sub-catalogs are named with a leading "/".
  EXPECT_EQ(chosen_.catalog, "/Work");
  EXPECT_EQ(MenuRows(Transcript()),
            "menu: \"       docs\" \"/Work  docs\" -> 1");
}

// With an empty name, "Work/" limits the search to that catalog and those below it, so "root" and
// "c" are left out. "b" from Work itself comes before "a" from its sub-catalog: the rows are not
// sorted by name across catalogs.
TEST_F(ChooserTest, EmptyNameListsEveryShortcutBelowTheCatalogPart) {
  Store("", "root", "C:\\");
  Store("Work", "b", "D:\\b");
  Store("Work/Sub", "a", "D:\\a");
  Store("Other", "c", "E:\\c");
  Answer("menu esc");
  EXPECT_FALSE(ChooseShortcut("Work/", "", &chosen_));
  EXPECT_EQ(MenuRows(Transcript()), "menu: \"b\" \"a\" -> esc");
}

// Both ways of finding nothing are covered: a name without a match in an existing tree, and a
// catalog part that matches no catalog. Neither may open a menu or a message box.
TEST_F(ChooserTest, NothingFoundShowsNothing) {
  Store("", "docs", "C:\\docs");
  EXPECT_FALSE(ChooseShortcut("", "zz", &chosen_));
  EXPECT_FALSE(ChooseShortcut("Missing/", "", &chosen_));
  EXPECT_EQ(Transcript(), "");
}

TEST_F(ChooserTest, DelOnOneOfTwoReturnsTheOtherWithoutAMenu) {
  Store("", "doc1", "C:\\1");
  Store("", "doc2", "C:\\2");
  // Answers are used in the order they are queued, so the menu's key must come before the reply to
  // the confirmation it opens. Once doc1 is gone, the search for "doc" has one match left, which
  // is returned directly.
  Answer("menu Del 0");
  Answer("message 0");  // delete this one
  EXPECT_TRUE(ChooseShortcut("", "doc", &chosen_));
  EXPECT_EQ(chosen_.name, "doc2");
  EXPECT_FALSE(Exists("", "doc1"));
  EXPECT_EQ(MenuRows(Transcript()),
            "menu: \"doc1\" \"doc2\" -> break 0 (Del) row 0 message -> 0");
}

TEST_F(ChooserTest, DeclinedDeletionShowsTheSameMenuAgain) {
  Store("", "doc1", "C:\\1");
  Store("", "doc2", "C:\\2");
  Answer("menu Del 1");
  Answer("message 3");  // cancel
  // Cancelling keeps both shortcuts, so the menu comes back and needs an answer of its own to end
  // the loop.
  Answer("menu esc");
  EXPECT_FALSE(ChooseShortcut("", "doc", &chosen_));
  EXPECT_TRUE(Exists("", "doc2"));
  EXPECT_EQ(MenuRows(Transcript()),
            "menu: \"doc1\" \"doc2\" -> break 0 (Del) row 1 message -> 3 "
            "menu: \"doc1\" \"doc2\" -> esc");
}

// "proj" is found inside the path regardless of case. Only the part before "|" counts: "p2"
// matches through it, while "passive" has the folder only after the bar and is not offered.
TEST_F(ChooserTest, ByTargetMatchesTheActiveDirectory) {
  Store("", "p1", "D:\\Projects\\x");
  Store("Work", "p2", "D:\\projects\\y|C:\\other");
  Store("", "passive", "C:\\x|D:\\Projects");
  Answer("menu 1");
  EXPECT_TRUE(ChooseShortcutByTarget("", "proj", &chosen_));
  EXPECT_EQ(chosen_.name, "p2");
  EXPECT_EQ(MenuRows(Transcript()), "menu: \"p1\" \"p2\" -> 1");
  // One match: no menu; none: false.
  EXPECT_TRUE(ChooseShortcutByTarget("Work", "proj", &chosen_));
  EXPECT_EQ(chosen_.name, "p2");
  EXPECT_FALSE(ChooseShortcutByTarget("", "nowhere", &chosen_));
  EXPECT_EQ(Transcript(), "");
}

TEST_F(ChooserTest, ByTargetDelStartsAFreshSearch) {
  Store("", "p1", "D:\\Projects\\x");
  Store("", "p2", "D:\\Projects\\y");
  // Deleting row 0 leaves p2 as the only target match, so the repeated search returns it and no
  // second menu answer is queued.
  Answer("menu Del 0");
  Answer("message 0");
  EXPECT_TRUE(ChooseShortcutByTarget("", "Projects", &chosen_));
  EXPECT_EQ(chosen_.name, "p2");
  EXPECT_FALSE(Exists("", "p1"));
  Transcript();
}

class CatalogChooserTest : public UiTest {
 protected:
  // ASSERT_TRUE returns from the function it is used in, which a constructor does not allow, so
  // the tree is built here. "Work" has to exist before its two children are added.
  void SetUp() override {
    ASSERT_TRUE(store::CreateCatalog("", "Work"));
    ASSERT_TRUE(store::CreateCatalog("Work", "Src"));
    ASSERT_TRUE(store::CreateCatalog("Work", "Sys"));
    ASSERT_TRUE(store::CreateCatalog("", "Other"));
  }

  // The root is reported as an empty string, so a non-empty start value separates a written root
  // from an output that was left alone.
  std::string chosen_ = "untouched";
};

TEST_F(CatalogChooserTest, EmptyOrSlashOnlyIsTheRootWithoutASearch) {
  for (const char* part : {"", "/", "//"}) {
    SCOPED_TRACE(part);
    chosen_ = "untouched";
    EXPECT_TRUE(ChooseCatalog(part, &chosen_));
    EXPECT_EQ(chosen_, "");
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(CatalogChooserTest, OneMatchIsTakenAndSlashesDoNotMatter) {
  // Leading, trailing and doubled slashes are ignored, and "wo/" shows that a part may be a prefix
  // in another case.
  for (const char* part : {"Work/", "/Work", "Work", "/Work//", "wo/"}) {
    SCOPED_TRACE(part);
    chosen_.clear();
    EXPECT_TRUE(ChooseCatalog(part, &chosen_));
    EXPECT_EQ(chosen_, "Work");
  }
  // Each part is matched at its own level: "Work" picks the parent, then "Sr" fits Src but not
  // Sys.
  EXPECT_TRUE(ChooseCatalog("Work/Sr/", &chosen_));
  EXPECT_EQ(chosen_, "Work/Src");
  EXPECT_EQ(Transcript(), "");
}

TEST_F(CatalogChooserTest, SeveralMatchesShowAPlainMenu) {
  // "w" fits only Work at the top level, while "s" fits both of its children, so the choice is
  // between two full paths and row 1 is Work/Sys.
  Answer("menu 1");
  EXPECT_TRUE(ChooseCatalog("w/s", &chosen_));
  EXPECT_EQ(chosen_, "Work/Sys");
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
            "  \"Work/Src\"\n"
            "  \"Work/Sys\"\n"
            "  -> 1\n");
  // Esc must keep the earlier choice, so chosen_ still holds the path picked by the first call.
  Answer("menu esc");
  EXPECT_FALSE(ChooseCatalog("w/s", &chosen_));
  EXPECT_EQ(chosen_, "Work/Sys");
  Transcript();
}

TEST_F(CatalogChooserTest, NoMatchIsFalse) {
  EXPECT_FALSE(ChooseCatalog("Missing/", &chosen_));
  EXPECT_EQ(chosen_, "untouched");
  EXPECT_EQ(Transcript(), "");
}

}  // namespace
}  // namespace tavrin::ui
