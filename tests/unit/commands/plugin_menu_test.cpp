// The plugins menu: its two entries, the catalog panel it opens, the command
// line it hands on for a typed text, and the cancelled paths that hand on
// nothing.
#include "commands/plugin_menu.h"

#include <string>
#include <vector>

#include "host/settings.h"
#include "panel/panel_entry.h"
#include "plugin_menu_fixture.h"

namespace tavrin::commands {
namespace {

using host::StringSetting;
using standin::Quote;
using testing::handedLines;
using testing::RecordingDoor;

class PluginMenuTest : public testing::PluginMenuWorld {
 protected:
  // The menu's transcript, closed with closing ("0", "esc").
  std::string MenuCall(const std::string& closing) const {
    return "Menu flags=6 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
           "  " +
           Quote(Message(host::Msg::kCatalogPanelEntry)) + "\n  " +
           Quote(Message(host::Msg::kApplyCommandEntry)) + "\n  -> " + closing +
           "\n";
  }
};

TEST_F(PluginMenuTest, EscInTheMenuOpensNothing) {
  Answer("menu esc");
  EXPECT_EQ(PluginMenu(&RecordingDoor), far::InvalidHandle());
  EXPECT_EQ(Transcript(), MenuCall("esc"));
  EXPECT_TRUE(handedLines.empty());
}

TEST_F(PluginMenuTest, TheFirstEntryOpensTheCatalogPanelOnTheRoot) {
  Answer("menu 0");
  const far::HANDLE handle = PluginMenu(&RecordingDoor);
  const std::string menu = MenuCall("0");
  EXPECT_EQ(Transcript().substr(0, menu.size()), menu);
  ASSERT_NE(panel::PanelOfHandle(handle), nullptr);
  far::OpenPluginInfo info{};
  panel::GetOpenPluginInfo(handle, &info);
  EXPECT_STREQ(info.CurDir, "");
  panel::ClosePanel(handle);
  EXPECT_TRUE(handedLines.empty());
}

TEST_F(PluginMenuTest, ATypedTextIsHandedOnWithTheFirstPrefixWithoutAColon) {
  const struct {
    const char* prefixSetting;
    const char* typed;
    const char* line;
  } cases[] = {
      {"cd:cc:", "docs", "cd:docs"},
      {"cd:cc:", "cc:docs", "cc:docs"},
      // The prefix word is c: the rest is a sub-path, left to the grammar.
      {"cd:cc:", "c:\\temp", "c:\\temp"},
      {"cd:cc:", "", "cd:"},
      {"cd:cc:", "docs\\bin", "cd:docs\\bin"},
      {"go:to:", "docs", "go:docs"},
      {"to:", "docs", "to:docs"},
      // An empty prefix adds nothing.
      {"", "docs", "docs"},
      {"", "", ""},
      // A lone prefix in the host's list needs its colon to be one.
      {"go", "docs", "go:docs"},
  };
  const far::HANDLE answer = reinterpret_cast<far::HANDLE>(0x1234);
  testing::doorAnswer = answer;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.prefixSetting) + " / " + c.typed);
    host::TheSettings().SetString(StringSetting::prefix,
                                  platform::OemText(c.prefixSetting));
    handedLines.clear();
    Answer("menu 1");
    Answer(std::string("dialog 4 text 2 ") + Quote(c.typed));
    EXPECT_EQ(PluginMenu(&RecordingDoor), answer);
    Transcript();
    EXPECT_EQ(handedLines, std::vector<std::string>{c.line});
  }
}

TEST_F(PluginMenuTest, ACancelledDialogHandsOnNothing) {
  const char* const closings[] = {"dialog esc", "dialog 5 text 2 \"docs\""};
  testing::doorAnswer = reinterpret_cast<far::HANDLE>(0x1234);
  for (const char* closing : closings) {
    SCOPED_TRACE(closing);
    Answer("menu 1");
    Answer(closing);
    EXPECT_EQ(PluginMenu(&RecordingDoor), far::InvalidHandle());
    Transcript();
    EXPECT_TRUE(handedLines.empty());
  }
}

TEST_F(PluginMenuTest, TheTypedCommandRunsThroughTheCommandLineDoor) {
  const std::string docs = Dir("docs");
  Store("", "docs", docs);
  Answer("menu 1");
  Answer("dialog 4 text 2 \"docs\"");
  EXPECT_EQ(PluginMenu(), far::InvalidHandle());
  Transcript();
  EXPECT_EQ(PanelDir(standin::Side::Left), docs);

  // An empty line is the bare prefix, which opens the catalog panel.
  Answer("menu 1");
  Answer("dialog 4");
  const far::HANDLE handle = PluginMenu();
  Transcript();
  ASSERT_NE(panel::PanelOfHandle(handle), nullptr);
  panel::ClosePanel(handle);
}

}  // namespace
}  // namespace tavrin::commands
