// The command-line door: which lines open the catalog panel, which run on
// the host's panels, and that a line that is no command does nothing.
#include "commands/executor.h"

#include <string>

#include "commands_fixture.h"
#include "panel/catalog_panel.h"
#include "panel/panel_entry.h"
#include "platform/code_page.h"

namespace tavrin::commands::testing {
namespace {

// Runs whole command lines through the fixture's Run and judges them by the returned handle and by
// what they leave behind: panel directory, stored shortcuts, transcript. Each test prepares its
// world first, then loops over its lines. The lines of a loop share that world, so a change made
// by one is still there for the next.
class DoorTest : public CommandsTest {};

TEST_F(DoorTest, TheCatalogPanelOpensForNoOperandAndForACatalogWithoutName) {
  Store("work", "docs", Dir("docs"));
  struct Case {
    const char* line;
    const char* catalog;  // the panel's catalog as it shows it
  };
  const Case cases[] = {
      {"cd:", ""},           {"cd:   ", ""},        {"cc:", ""},
      {"cd:work/", "/work"}, {"cc:work/", "/work"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const far::HANDLE handle = Run(c.line);
    ASSERT_NE(handle, far::InvalidHandle());
    const panel::CatalogPanel* opened = panel::PanelOfHandle(handle);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->CurrentPath().str(), c.catalog);
    panel::ClosePanel(handle);
  }
}

TEST_F(DoorTest, EveryOtherCommandAnswersWithNoPanelWhetherItWorkedOrNot) {
  const std::string docs = Dir("docs");
  Store("", "docs", docs);
  SetInt(host::IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  SetInt(host::IntSetting::CONFIRM_DELETE, 0);
  // Order matters: cd:-new follows cd::new, so the name is missing again at the end, and no later
  // line may move the panel away from docs.
  for (const char* line :
       {"cd:docs", "cc:docs", "cd:~docs", "cd:nothing", "cd::new", "cd:\\x",
        "cd:-new", "cd:%TAVRIN_NO_SUCH_VARIABLE%"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), far::InvalidHandle());
  }
  EXPECT_EQ(PanelDir(Side::Left), docs);
  EXPECT_EQ(ValueOf("", "new"), "<missing>");
}

TEST_F(DoorTest, ALineThatIsNoCommandDoesNothing) {
  Store("", "x", Dir("x"));
  const std::string before = Tree();
  const std::string left = PanelDir(Side::Left);
  // The first five match no grammar row; the last two parse as code 7, with name x and with an
  // empty name, yet must change just as little.
  for (const char* line :
       {"cd:++x", "cd:+:x", "cd:.x", "cd:/x", "cd:$x", "cd:\\x", "cd:\\"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), far::InvalidHandle());
    EXPECT_EQ(Transcript(), "");
  }
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(PanelDir(Side::Left), left);
}

TEST_F(DoorTest, BothPrefixesDoTheSame) {
  const std::string left = Dir("left");
  host_.SetPanelDirectory(Side::Left, left);
  for (const char* prefix : {"cd:", "cc:"}) {
    SCOPED_TRACE(prefix);
    Answer("message 0");  // the implicit creation
    // The line, cd:: or cc::, carries no name, so the shortcut is stored under left, the last part
    // of the panel's directory.
    EXPECT_EQ(Run(std::string(prefix) + ":"), far::InvalidHandle());
    EXPECT_EQ(ValueOf("", "left"), left);
    Answer("message 0");  // the deletion: this one
    EXPECT_EQ(Run(std::string(prefix) + "-left"), far::InvalidHandle());
    EXPECT_EQ(ValueOf("", "left"), "<missing>");
  }
}

// A line handed over without its prefix (as the 2.0 host does with the first
// line after a restart) is read as typed after the first prefix; a line
// with any registered prefix, in any letter case, is read as it is.
TEST_F(DoorTest, ALineWithoutItsPrefixIsReadAfterTheFirstPrefix) {
  const std::string docs = Dir("docs");
  Store("", "docs", docs);
  SetInt(host::IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  EXPECT_EQ(Run("docs"), far::InvalidHandle());
  EXPECT_EQ(PanelDir(Side::Left), docs);
  host_.SetPanelDirectory(Side::Left, Dir("left"));
  EXPECT_EQ(Run(":new"), far::InvalidHandle());
  EXPECT_EQ(ValueOf("", "new"), Dir("left"));
  EXPECT_EQ(Run("CC:docs"), far::InvalidHandle());
  EXPECT_EQ(PanelDir(Side::Left), docs);
  const far::HANDLE handle = Run("work/");
  ASSERT_NE(handle, far::InvalidHandle());
  EXPECT_EQ(panel::PanelOfHandle(handle)->CurrentPath().str(), "/work");
  panel::ClosePanel(handle);
}

// The settings keep the prefixes in the host's page; the line is read in
// ANSI, so a prefix beyond ASCII is known only in the line's page.
TEST_F(DoorTest, APrefixBeyondAsciiIsKnownInTheLinesPage) {
  const bool russian = platform::AnsiCodePage() == 1251;
  const platform::OemText prefix(host_.Utf8ToOem(russian ? "кд:" : "é:"));
  host::TheSettings().SetString(host::StringSetting::prefix, prefix);
  const std::string docs = Dir("docs");
  Store("", "docs", docs);
  const std::string ansiPrefix = host::ToAnsi(prefix).str();
  for (const std::string& line : {ansiPrefix + "docs", std::string("docs")}) {
    SCOPED_TRACE(line);
    host_.SetPanelDirectory(Side::Left, Dir("left"));
    EXPECT_EQ(Run(line), far::InvalidHandle());
    EXPECT_EQ(PanelDir(Side::Left), docs);
  }
}

}  // namespace
}  // namespace tavrin::commands::testing
