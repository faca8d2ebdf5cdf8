// The three delete commands: which setting decides whether each asks, and
// the root catalog, which is always asked about and keeps the settings.
#include "commands/delete_commands.h"

#include <string>

#include "commands_fixture.h"
#include "store/catalog.h"

namespace tavrin::commands::testing {
namespace {

using host::IntSetting;

// A message box leaves "Message " in the transcript. Reading the transcript empties it, so callers
// pass in what they read just once.
bool Asked(const std::string& transcript) {
  return transcript.find("Message ") != std::string::npos;
}

class DeleteTest : public CommandsTest {};

TEST_F(DeleteTest, ANamedDeletionFollowsConfirmDeleteAndTheHereFormTheOther) {
  const std::string here = Dir("here");
  host_.SetPanelDirectory(Side::Left, here);
  struct Case {
    const char* line;
    int confirmDelete;
    int confirmImplicit;
    bool asks;
  };
  // The first four rows set the two settings against each other, so following the wrong one gives
  // the opposite result: with 1 and 0 "cd:-docs" asks, while "cd:-" does not.
  const Case cases[] = {
      {"cd:-docs", 1, 0, true}, {"cd:-docs", 0, 1, false},
      {"cd:-", 0, 1, true},     {"cd:-", 1, 0, false},
      {"cd:-", 1, 1, true},     {"cd:-docs", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + std::to_string(c.confirmDelete) +
                 std::to_string(c.confirmImplicit));
    // Stored anew for each case, as the one before deleted it. Its value is the panel's directory,
    // so the named line and the here form both reach it.
    Store("", "docs", here);
    Transcript();
    SetInt(IntSetting::CONFIRM_DELETE, c.confirmDelete);
    SetInt(IntSetting::CONFIRM_IMPLICIT_DELETION, c.confirmImplicit);
    // Queued only where a question is expected, so that no answer is left over for the next case.
    if (c.asks) Answer("message 0");
    Run(c.line);
    EXPECT_EQ(Asked(Transcript()), c.asks);
    EXPECT_EQ(ValueOf("", "docs"), "<missing>");
  }
}

TEST_F(DeleteTest, TheHereFormFindsShortcutsContainingTheDirectory) {
  const std::string work = Dir("work");
  const std::string sub = Dir("work/sub");
  // This value contains the panel's directory, "work", as its beginning, so "cd:-" finds it;
  // "other" does not contain it. A single match needs no menu.
  Store("", "sub", sub);
  Store("", "other", Dir("other"));
  host_.SetPanelDirectory(Side::Left, work);
  SetInt(IntSetting::CONFIRM_IMPLICIT_DELETION, 0);
  Run("cd:-");
  EXPECT_EQ(ValueOf("", "sub"), "<missing>");
  EXPECT_NE(ValueOf("", "other"), "<missing>");
}

TEST_F(DeleteTest, ACatalogGoesWithWhatItHolds) {
  ASSERT_TRUE(store::CreateCatalog("", "work"));
  Store("work", "docs", "C:\\docs");
  Store("", "top", "C:\\top");
  // Both settings are turned off because the catalog holds a shortcut; the empty transcript below
  // then proves that nothing was asked.
  SetInt(IntSetting::CONFIRM_DELETE_CATALOGS, 0);
  SetInt(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 0);
  Run("cd:-work/");
  EXPECT_EQ(Transcript(), "");
  EXPECT_FALSE(store::OpenCatalog("work", false).key);
  EXPECT_EQ(ValueOf("", "top"), "C:\\top");
}

TEST_F(DeleteTest, TheRootIsAlwaysAskedAboutAndKeepsTheSettings) {
  for (int confirm : {0, 1}) {
    SCOPED_TRACE(confirm);
    SetInt(IntSetting::CONFIRM_DELETE_CATALOGS, confirm);
    SetInt(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, confirm);
    // Written out before the tree is taken, so the comparison and the checks at the end have
    // stored settings to look at.
    host::TheSettings().SaveSettings();
    ASSERT_TRUE(store::CreateCatalog("", "work"));
    Store("work", "docs", "C:\\docs");
    Store("", "top", "C:\\top", true);
    const std::string before = Tree();

    // An answer is needed even when both settings are 0, since the root is asked about regardless.
    Answer("message esc");
    Run("cd:-/");
    EXPECT_TRUE(Asked(Transcript()));
    EXPECT_EQ(Tree(), before);

    Answer("message 0");
    Run("cd:-/");
    EXPECT_NE(Transcript().find("\"/\""), std::string::npos);
    EXPECT_EQ(ValueOf("", "top", true), "<missing>");
    EXPECT_FALSE(store::OpenCatalog("work", false).key);
    // A new Settings object reads the stored value; the shared one could still hold it in memory
    // after the key had lost it.
    EXPECT_EQ(host::Settings(root_).GetInt(IntSetting::CONFIRM_DELETE_CATALOGS),
              confirm);
    EXPECT_EQ(host::testing::ValuesOf(PluginKey()).count("prefix"), 1u);
  }
}

}  // namespace
}  // namespace tavrin::commands::testing
