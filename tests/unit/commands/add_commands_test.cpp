// The six add commands and the catalogs an add line without a name creates.
#include "commands/add_commands.h"

#include <string>

#include "commands_fixture.h"
#include "store/catalog.h"

namespace tavrin::commands::testing {
namespace {

using host::IntSetting;

// The panels show two different folders, so a stored value tells which panel it came from.
class AddTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    left_ = Dir("left");
    right_ = Dir("right");
    host_.SetPanelDirectory(Side::Left, left_);
    host_.SetPanelDirectory(Side::Right, right_);
    // Reading the transcript also empties it, which drops the output of the setup.
    Transcript();
  }
  std::string left_;
  std::string right_;
};

TEST_F(AddTest, EachAddCommandStoresItsKindOfShortcut) {
  SetInt(IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  struct Case {
    const char* line;
    const char* name;
    bool temporary;
    bool both;  // the value holds the passive directory too
  };
  const Case cases[] = {
      {"cd::docs", "docs", false, false}, {"cd:+docs", "docs", true, false},
      {"cd:::docs", "docs", false, true}, {"cd::+docs", "docs", true, true},
      {"cd::", "left", false, false},     {"cd:+", "left", true, false},
      {"cc::docs", "docs", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    registry::DeleteKeyTree(platform::CurrentUserKey(), PluginKey());
    Run(c.line);
    const std::string expected = c.both ? left_ + "|" + right_ : left_;
    EXPECT_EQ(ValueOf("", c.name, c.temporary), expected);
    EXPECT_EQ(ValueOf("", c.name, !c.temporary), "<missing>");
  }
}

TEST_F(AddTest, TheHereFormsAskBeforeStoringUnderTheDirectorysName) {
  // The name offered and stored is "beta_1": the leading plus is dropped and the percent sign
  // becomes an underscore.
  const std::string beta = Dir("+beta%1");
  host_.SetPanelDirectory(Side::Left, beta);
  Transcript();
  Answer("message 0");
  Run("cd::");
  // Kept in a variable because a second read would find the transcript empty, and the failure
  // message needs it too.
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("\"beta_1\""), std::string::npos) << transcript;
  EXPECT_EQ(ValueOf("", "beta_1"), beta);

  // Refused: nothing is stored.
  const std::string before = Tree();
  Answer("message 1");
  Run("cd:+");
  EXPECT_EQ(Tree(), before);
}

TEST_F(AddTest, TheCatalogPartChoosesAStoredCatalog) {
  ASSERT_TRUE(store::CreateCatalog("", "work"));
  // "wo" is enough to choose "work", the one catalog whose name begins that way, so no menu has to
  // be answered.
  Run("cd::wo/docs");
  EXPECT_EQ(ValueOf("work", "docs"), left_);

  const std::string before = Tree();
  Transcript();
  Run("cd::nosuch/docs");
  EXPECT_EQ(Tree(), before);
  // An unknown catalog is neither created nor reported.
  EXPECT_EQ(Transcript(), "");
}

TEST_F(AddTest, ALineWithoutANameCreatesTheCatalogLevelsOneInsideTheOther) {
  struct Case {
    const char* line;
    const char* catalog;  // exists afterwards
    const char* missing;  // does not
  };
  // The missing column holds what a wrong nesting would leave: "b" if the levels of "a/b/" were
  // made side by side, "x/z" if a level were skipped. The cases share one store, and their first
  // names work, a, x and p are the four root catalogs counted below.
  const Case cases[] = {
      {"cd::work/", "work", "work/work"},
      {"cd::a/b/", "a/b", "b"},
      {"cd:+x/y/z/", "x/y/z", "x/z"},
      {"cd:::p/q/", "p/q", "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.line);
    EXPECT_TRUE(store::OpenCatalog(c.catalog, false).key);
    EXPECT_FALSE(store::OpenCatalog(c.missing, false).key);
  }
  // One catalog a level at the root for each line, none named by a path.
  EXPECT_EQ(store::CountSubCatalogs(store::OpenCatalog("", false)), 4u);
  // The closing slash makes the name a catalog's, so no shortcut is stored under it, nor in the
  // innermost catalog.
  EXPECT_EQ(ValueOf("", "work"), "<missing>");
  EXPECT_EQ(store::CountPermanentShortcuts(store::OpenCatalog("a/b", false)),
            0u);
}

TEST_F(AddTest, CreateCatalogLevelsSkipsEmptyNamesAndKeepsExistingLevels) {
  ASSERT_TRUE(store::CreateCatalog("", "a"));
  Store("a", "kept", "C:\\kept");
  // Only "a" and "b" remain of this path. "a" exists already and must keep its shortcut.
  EXPECT_TRUE(CreateCatalogLevels("/a//b/"));
  EXPECT_TRUE(store::OpenCatalog("a/b", false).key);
  EXPECT_EQ(ValueOf("a", "kept"), "C:\\kept");
  const std::string before = Tree();
  // With nothing but empty names there is nothing to create, and that counts as success.
  EXPECT_TRUE(CreateCatalogLevels("///"));
  EXPECT_EQ(Tree(), before);
}

TEST_F(AddTest, BothPanelsPutTheActiveDirectoryFirst) {
  paths::PanelContext panel;
  host_.SetActiveSide(Side::Right);
  EXPECT_TRUE(AddShortcutForBothPanels(panel, "", "two", AddOptions()));
  EXPECT_EQ(ValueOf("", "two"), right_ + "|" + left_);

  // A passive panel without a directory adds no "|".
  host_.SetPanelDirectory(Side::Left, "");
  AddOptions temporary;
  temporary.temporary = true;
  EXPECT_TRUE(AddShortcutForBothPanels(panel, "", "one", temporary));
  EXPECT_EQ(ValueOf("", "one", true), right_);

  EXPECT_FALSE(AddShortcutForBothPanels(panel, "", "", AddOptions()));
  EXPECT_FALSE(AddShortcutForPanel(panel, "", "", AddOptions()));
}

TEST_F(AddTest, AnActivePanelWithoutADirectoryAddsNothing) {
  Store("", "docs", "C:\\old");
  SetInt(IntSetting::CONFIRM_OVERRIDE, 0);
  SetInt(IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  host_.SetPanelDirectory(Side::Left, "");
  const std::string before = Tree();
  for (const char* line : {"cd::docs", "cd:+new", "cd:::docs", "cd::+new"}) {
    SCOPED_TRACE(line);
    Run(line);
    EXPECT_EQ(Tree(), before);
  }
  EXPECT_EQ(ValueOf("", "docs"), "C:\\old");
}

TEST_F(AddTest, AnExistingNameIsReplacedOnlyAfterTheOverwriteQuestion) {
  Store("", "docs", "C:\\old");
  paths::PanelContext panel;
  Answer("message 1");  // cancel
  EXPECT_FALSE(AddShortcutForPanel(panel, "", "docs", AddOptions()));
  EXPECT_EQ(ValueOf("", "docs"), "C:\\old");
  Answer("message 0");  // overwrite
  EXPECT_TRUE(AddShortcutForPanel(panel, "", "docs", AddOptions()));
  EXPECT_EQ(ValueOf("", "docs"), left_);
}

}  // namespace
}  // namespace tavrin::commands::testing
