// The apply-command dialog: its items, the history it keeps only while the
// setting is on, the line it gives back as typed, and its cancel paths.
#include "commands/apply_command_dialog.h"
#include "../host/page_bytes.h"

#include <string>

#include "platform/code_page.h"
#include "plugin_menu_fixture.h"

namespace tavrin::commands {
namespace {

using host::IntSetting;
using standin::Quote;

class ApplyCommandDialogTest : public testing::PluginMenuWorld {
 protected:
  // The dialog's transcript with the edit line's marks, closed with
  // closing, followed by the answer's changes.
  std::string Call(const std::string& editMarks, const std::string& closing,
                   const std::string& changes = "") const {
    return "Dialog 72x8 help=\"DialogExecuteCommand\" items=6\n"
           "  0 DOUBLEBOX 1,1,70,6 " +
           Quote(Message(host::Msg::kApplyCommandTitle)) +
           "\n  1 TEXT 3,2,17,0 " +
           Quote(Message(host::Msg::kApplyCommandLabel)) +
           "\n  2 EDIT 3,3,68,0" + editMarks +
           " \"\"\n"
           "  3 SINGLEBOX 2,4,69,4 \"\"\n"
           "  4 BUTTON 28,5,0,0 " +
           Quote(Message(host::Msg::kAcceptButton)) + "\n  5 BUTTON 37,5,0,0 " +
           Quote(Message(host::Msg::kCancelButton)) + "\n  -> " + closing +
           "\n" + changes;
  }
  static constexpr const char* kWithHistory =
      " flags=0x40000 focus history=\"tavrin_history_apply_commands\"";
  static constexpr const char* kWithoutHistory = " focus";

  // Changes the shared settings object, so it has to be called before the dialog is built.
  void SetHistorySetting(int value) {
    host::TheSettings().SetInt(IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND,
                               value);
  }
  const std::vector<std::string>& History() const {
    return host_.History(kApplyCommandHistory);
  }
};

TEST_F(ApplyCommandDialogTest, AcceptedGivesTheLineAndAddsItToTheHistory) {
  Answer("dialog 4 text 2 \"docs\\bin\"");
  platform::OemText line("untouched");
  ASSERT_TRUE(ApplyCommandDialog().Run(&line));
  EXPECT_EQ(Transcript(), Call(kWithHistory, "4", "  2 = \"docs\\bin\"\n"));
  EXPECT_EQ(line.str(), "docs\\bin");
  EXPECT_EQ(History(), std::vector<std::string>{"docs\\bin"});
}

TEST_F(ApplyCommandDialogTest, EveryCloseButEscAndTheSecondButtonAccepts) {
  const struct {
    const char* answer;
    bool accepted;
  } cases[] = {
      {"dialog 4 text 2 \"cc:docs\"", true},
      // Enter in the edit line closes the dialog on the line itself.
      {"dialog 2 text 2 \"cc:docs\"", true},
      {"dialog 5 text 2 \"cc:docs\"", false},
      {"dialog esc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer(c.answer);
    platform::OemText line("untouched");
    EXPECT_EQ(ApplyCommandDialog().Run(&line), c.accepted);
    Transcript();
    EXPECT_EQ(line.str(), c.accepted ? "cc:docs" : "untouched");
  }
}

TEST_F(ApplyCommandDialogTest, AnAcceptedEmptyLineIsGivenBackEmpty) {
  Answer("dialog 4");
  platform::OemText line("untouched");
  ASSERT_TRUE(ApplyCommandDialog().Run(&line));
  EXPECT_EQ(Transcript(), Call(kWithHistory, "4"));
  EXPECT_EQ(line.str(), "");
}

TEST_F(ApplyCommandDialogTest, WithTheSettingOffNoHistoryIsKeptOrOffered) {
  host_.SetHistory(kApplyCommandHistory, {"older"});
  SetHistorySetting(0);
  Answer("dialog 4 text 2 \"docs\"");
  platform::OemText line;
  ASSERT_TRUE(ApplyCommandDialog().Run(&line));
  EXPECT_EQ(Transcript(), Call(kWithoutHistory, "4", "  2 = \"docs\"\n"));
  EXPECT_EQ(History(), std::vector<std::string>{"older"});
}

TEST_F(ApplyCommandDialogTest, TheSettingIsReadEachTimeTheDialogIsBuilt) {
  const int values[] = {1, 0, 5, 0};
  for (int value : values) {
    SCOPED_TRACE(value);
    SetHistorySetting(value);
    Answer("dialog esc");
    platform::OemText line;
    EXPECT_FALSE(ApplyCommandDialog().Run(&line));
    EXPECT_EQ(Transcript(),
              Call(value != 0 ? kWithHistory : kWithoutHistory, "esc"));
  }
}

TEST_F(ApplyCommandDialogTest, TheLineComesBackInOemAsTyped) {
  if (platform::OemCodePage() != 866) {
    GTEST_SKIP() << "needs the Cyrillic page, this run has "
                 << platform::OemCodePage();
  }
  const std::string typed = "cd:Документы";
  Answer("dialog 4 text 2 " + Quote(typed));
  platform::OemText line;
  ASSERT_TRUE(ApplyCommandDialog().Run(&line));
  Transcript();
  EXPECT_EQ(line.str(), host_.Utf8ToOem(typed));
  EXPECT_NE(line.str(), host::testing::AnsiBytes(line.str()));
}

}  // namespace
}  // namespace tavrin::commands
