// The dialog framework: items placed by index, the host's Dialog called
// centred at the dialog's size, texts passed as OEM and cut to fit, and
// texts read back in ANSI without losing what the user left untouched.
#include "dialogs/dialog_base.h"
#include "../host/page_bytes.h"

#include <string>
#include <utility>

#include "dialog_fixture.h"

namespace tavrin::dialogs {
namespace {

// A dialog whose items the test places; the framework's operations made
// callable from the tests.
class TestDialog final : public DialogBase {
 public:
  explicit TestDialog(std::string helpTopic = std::string())
      : DialogBase(std::move(helpTopic)) {
    BuildItems();
  }

  using DialogBase::Accepted;
  using DialogBase::Checked;
  using DialogBase::PlaceItem;
  using DialogBase::SetChecked;
  using DialogBase::SetFocus;
  using DialogBase::SetMessageText;
  using DialogBase::SetOemText;
  using DialogBase::SetText;
  using DialogBase::Show;
  using DialogBase::Text;

 protected:
  // An edit line and a check box; tests add more.
  void BuildItems() override {
    PlaceItem(1, {far::DI_CHECKBOX, 3, 4, 0, 0});
    PlaceItem(0, {far::DI_EDIT, 3, 3, 40, 0});
  }
};

using DialogBaseTest = DialogTest;

TEST_F(DialogBaseTest, PlacesItemsByIndexInAnyOrderAndShowsThemCentred) {
  TestDialog dialog;
  dialog.PlaceItem(4, {far::DI_BUTTON, 20, 6, 0, 0});
  dialog.SetMessageText(4, host::Msg::kAcceptButton);
  dialog.SetOemText(0, platform::OemText("first"));
  // Placing again replaces the item, text and all; the holes between are
  // zero items.
  dialog.PlaceItem(1, {far::DI_TEXT, 3, 2, 17, 0});
  dialog.SetFocus(0);
  Answer("dialog 4");
  EXPECT_EQ(dialog.Show(44, 9), 4);
  EXPECT_EQ(Transcript(), "Dialog 44x9 help=null items=5\n" +
                              ItemLine(0, "EDIT 3,3,40,0", "first", " focus") +
                              ItemLine(1, "TEXT 3,2,17,0", "") +
                              ItemLine(2, "TEXT 0,0,0,0", "") +
                              ItemLine(3, "TEXT 0,0,0,0", "") +
                              ItemLine(4, "BUTTON 20,6,0,0", "OK") +
                              "  -> 4\n");
}

TEST_F(DialogBaseTest, PassesAHelpTopicOnlyWhenItHasOne) {
  TestDialog withTopic("DialogExecuteCommand");
  Answer("dialog esc");
  EXPECT_EQ(withTopic.Show(72, 8), -1);
  const std::string transcript = Transcript();
  EXPECT_EQ(transcript.substr(0, transcript.find('\n')),
            "Dialog 72x8 help=\"DialogExecuteCommand\" items=2");
}

TEST_F(DialogBaseTest, CancelledOnlyByEscAndTheCancelButton) {
  const struct {
    int result;
    bool accepted;
  } cases[] = {{-1, false}, {5, false}, {4, true},
               {2, true},   {0, true},  {6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(TestDialog::Accepted(c.result, 5), c.accepted);
  }
}

TEST_F(DialogBaseTest, TextsLongerThanAFieldAreCutTo511Characters) {
  TestDialog dialog;
  const std::string given = std::string(511, 'a') + "bcd";
  dialog.SetText(0, given);
  dialog.SetChecked(1, true);
  Answer("dialog 0");
  dialog.Show(72, 8);
  EXPECT_EQ(Transcript(),
            "Dialog 72x8 help=null items=2\n" +
                ItemLine(0, "EDIT 3,3,40,0", std::string(511, 'a')) +
                ItemLine(1, "CHECKBOX 3,4,0,0", "", " selected=1") +
                "  -> 0\n");
  EXPECT_TRUE(dialog.Checked(1));
}

TEST_F(DialogBaseTest, AFieldLeftAsShownGivesTheWholeTextBack) {
  const std::string longText = std::string(600, 'p') + "\\tail";
  TestDialog dialog;
  dialog.SetText(0, longText);
  Answer("dialog 0");
  dialog.Show(72, 8);
  Transcript();
  EXPECT_EQ(dialog.Text(0), longText);
}

TEST_F(DialogBaseTest, AnEditedFieldGivesItsTextInAnsi) {
  TestDialog dialog;
  dialog.SetText(0, std::string(600, 'p'));
  // Typing the shown text minus its last letter is a change.
  Answer("dialog 0 text 0 \"" + std::string(510, 'p') + "\"");
  dialog.Show(72, 8);
  Transcript();
  EXPECT_EQ(dialog.Text(0), std::string(510, 'p'));
}

// A character of the ANSI page without an OEM counterpart does not survive
// the round trip through the field; left untouched, it is kept.
TEST_F(DialogBaseTest, AnUntouchedFieldKeepsCharactersTheHostCannotShow) {
  std::string given;
  for (int c = 0x80; c <= 0xFF; ++c) {
    const std::string one(1, static_cast<char>(c));
    if (host::testing::AnsiBytes(host::testing::OemBytes(one)) != one)
      given += one;
  }
  if (given.empty()) GTEST_SKIP() << "every byte survives the round trip";
  given = "x" + given;
  TestDialog dialog;
  dialog.SetText(0, given);
  Answer("dialog 0");
  dialog.Show(72, 8);
  Transcript();
  EXPECT_EQ(dialog.Text(0), given);
}

TEST_F(DialogBaseTest, TextsTravelAsOemAndComeBackAsAnsi) {
  if (platform::AnsiCodePage() != 1251) {
    GTEST_SKIP() << "needs the Cyrillic page, this run has "
                 << platform::AnsiCodePage();
  }
  TestDialog dialog;
  dialog.SetText(0, kCyrillicAnsi);
  Answer(std::string("dialog 0 text 0 \"") + kCyrillicTyped + "/2\"");
  dialog.Show(72, 8);
  EXPECT_EQ(Transcript(),
            "Dialog 72x8 help=null items=2\n" +
                ItemLine(0, "EDIT 3,3,40,0", kCyrillicTyped) +
                ItemLine(1, "CHECKBOX 3,4,0,0", "", " selected=0") +
                "  -> 0\n  0 = \"" + kCyrillicTyped + "/2\"\n");
  EXPECT_EQ(dialog.Text(0), std::string(kCyrillicAnsi) + "/2");
}

}  // namespace
}  // namespace tavrin::dialogs
