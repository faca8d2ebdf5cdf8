// The shortcut properties dialog: its items for a new and an edited
// shortcut, the edited results, stored texts too long for a field, and the
// cancel paths.
#include "dialogs/shortcut_dialog.h"

#include <string>

#include "dialog_fixture.h"

namespace tavrin::dialogs {
namespace {

// Each test builds a shortcut dialog from a shortcut and two directories, queues one answer, runs
// the dialog and then reads its results. Call writes the transcript expected for the texts as
// shown, while ExpectResults checks what the dialog hands back. The two are kept apart because
// they can differ: a long text is shown cut but returned whole, and a cancelled edit is typed but
// not returned. The answer must be queued before Run, which consumes it.
class ShortcutDialogTest : public DialogTest {
 protected:
  // The dialog's transcript for the four field texts and the check box as
  // shown, closed with closing, followed by the answer's changes.
  std::string Call(const std::string& title, const std::string& catalog,
                   const std::string& name, const std::string& active,
                   const std::string& passive, bool temporary,
                   const std::string& closing,
                   const std::string& changes = "") const {
    // The item indexes here are the numbers the answers use: 2, 4, 6 and 8 are the edit lines, 9
    // the check box, 11 accepts and 12 cancels. Moving an item in the dialog means changing both
    // this list and the answers.
    return "Dialog 52x15 help=null items=13\n" +
           ItemLine(0, "DOUBLEBOX 1,1,50,13", title) +
           ItemLine(1, "TEXT 3,2,18,0",
                    Message(host::Msg::kShortcutCatalogLabel)) +
           ItemLine(2, "EDIT 3,3,48,0", catalog) +
           ItemLine(3, "TEXT 3,4,18,0",
                    Message(host::Msg::kShortcutNameLabel)) +
           ItemLine(4, "EDIT 3,5,48,0", name, " focus") +
           ItemLine(5, "TEXT 3,6,18,0",
                    Message(host::Msg::kShortcutActiveLabel)) +
           ItemLine(6, "EDIT 3,7,48,0", active) +
           ItemLine(7, "TEXT 3,8,18,0",
                    Message(host::Msg::kShortcutPassiveLabel)) +
           ItemLine(8, "EDIT 3,9,48,0", passive) +
           ItemLine(9, "CHECKBOX 3,10,0,0",
                    Message(host::Msg::kShortcutTemporaryBox),
                    temporary ? " selected=1" : " selected=0") +
           ItemLine(10, "SINGLEBOX 2,11,49,11", "") +
           ItemLine(11, "BUTTON 12,12,0,0", Message(host::Msg::kAcceptButton)) +
           ItemLine(12, "BUTTON 26,12,0,0", Message(host::Msg::kCancelButton)) +
           "  -> " + closing + "\n" + changes;
  }

  // The directories are passed separately because the dialog returns them through their own
  // getters, beside the shortcut's catalog, name and temporary flag.
  static void ExpectResults(const ShortcutDialog& dialog,
                            const store::Shortcut& shortcut,
                            const std::string& active,
                            const std::string& passive) {
    EXPECT_EQ(dialog.GetShortcut().catalog, shortcut.catalog);
    EXPECT_EQ(dialog.GetShortcut().name, shortcut.name);
    EXPECT_EQ(dialog.GetShortcut().temporary, shortcut.temporary);
    EXPECT_EQ(dialog.ActiveDirectory(), active);
    EXPECT_EQ(dialog.PassiveDirectory(), passive);
  }
};

TEST_F(ShortcutDialogTest, ShowsTheFieldsUnderTheTitleOfItsUse) {
  const struct {
    bool isNew;
    bool temporary;
    const char* title;
  } cases[] = {{true, false, "New shortcut"},
               {true, true, "New shortcut"},
               {false, false, "Edit shortcut"},
               {false, true, "Edit shortcut"}};
  // The title follows isNew alone; the temporary flag must show up only in the check box, so both
  // values are tried under each title.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + std::string(c.temporary ? " temporary" : ""));
    ShortcutDialog dialog({"/Work", "docs", c.temporary}, "C:\\docs",
                          "D:\\mirror", c.isNew);
    // Accepting without edits adds no change lines after "-> 11", and every result must equal what
    // the constructor was given.
    Answer("dialog 11");
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(Transcript(), Call(c.title, "/Work", "docs", "C:\\docs",
                                 "D:\\mirror", c.temporary, "11"));
    ExpectResults(dialog, {"/Work", "docs", c.temporary}, "C:\\docs",
                  "D:\\mirror");
  }
}

TEST_F(ShortcutDialogTest, AcceptedGivesEveryFieldAsEdited) {
  ShortcutDialog dialog({"/Work", "docs", false}, "C:\\docs", "D:\\mirror",
                        false);
  // All five inputs change in one answer, each to a value unlike its old one, so a result read
  // from the wrong item would not match.
  Answer(
      "dialog 11 text 2 \"/Archive/Old\" text 4 \"papers\" "
      "text 6 \"E:\\papers\" text 8 \"\" check 9 1");
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(Transcript(),
            Call("Edit shortcut", "/Work", "docs", "C:\\docs", "D:\\mirror",
                 false, "11",
                 "  2 = \"/Archive/Old\"\n  4 = \"papers\"\n"
                 "  6 = \"E:\\papers\"\n  8 = \"\"\n  9 = selected 1\n"));
  // The cleared passive field gives an empty second directory.
  ExpectResults(dialog, {"/Archive/Old", "papers", true}, "E:\\papers", "");
}

TEST_F(ShortcutDialogTest, EnterInAFieldAcceptsAndTheCheckBoxCanBeCleared) {
  ShortcutDialog dialog({"", "tmp", true}, "C:\\tmp", "", false);
  // Item 4 is the name field, not the accept button, and Run must still return true when the
  // dialog closes on it.
  Answer("dialog 4 check 9 0");
  ASSERT_TRUE(dialog.Run());
  Transcript();
  ExpectResults(dialog, {"", "tmp", false}, "C:\\tmp", "");
}

TEST_F(ShortcutDialogTest, EscAndTheCancelButtonChangeNoResult) {
  // The second answer edits all five inputs before closing on the cancel button, so the results
  // may take over the items' contents only after an accepting close.
  for (const char* answer :
       {"dialog esc",
        "dialog 12 text 2 \"/x\" text 4 \"y\" text 6 \"z\" text 8 \"w\" "
        "check 9 1"}) {
    SCOPED_TRACE(answer);
    ShortcutDialog dialog({"/Work", "docs", false}, "C:\\docs", "D:\\mirror",
                          false);
    Answer(answer);
    EXPECT_FALSE(dialog.Run());
    Transcript();
    ExpectResults(dialog, {"/Work", "docs", false}, "C:\\docs", "D:\\mirror");
  }
}

// A name or directory stored by other means may be longer than a field
// holds: accepting the dialog must not cut what the user left untouched.
TEST_F(ShortcutDialogTest, StoredTextsTooLongToShowSurviveAnEdit) {
  // A field shows at most 511 characters. The name, at 300, fits whole; the directories are 3 +
  // 600 = 603 and 3 + 520 = 523 long, so both are cut on screen.
  const std::string name(300, 'n');
  const std::string active = "C:\\" + std::string(600, 'a');
  const std::string passive = "D:\\" + std::string(520, 'p');
  ShortcutDialog dialog({"/Work", name, false}, active, passive, false);
  // Only the catalog is edited, which leaves both cut fields as they were shown.
  Answer("dialog 11 text 2 \"/Archive\"");
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(Transcript(),
            Call("Edit shortcut", "/Work", name, active.substr(0, 511),
                 passive.substr(0, 511), false, "11", "  2 = \"/Archive\"\n"));
  // The full 603 and 523 characters must come back, not the 511 that the transcript holds.
  ExpectResults(dialog, {"/Archive", name, false}, active, passive);
}

TEST_F(ShortcutDialogTest, CyrillicFieldsInTheRussianLanguage) {
  if (platform::AnsiCodePage() != 1251) {
    GTEST_SKIP() << "needs the Cyrillic page, this run has "
                 << platform::AnsiCodePage();
  }
  host_.SetLanguage("Russian");
  // The dialog takes and returns ANSI bytes, while answers and transcripts are UTF-8, so each text
  // is needed in both forms.
  const std::string ansi = kCyrillicAnsi;
  const std::string typed = kCyrillicTyped;
  ShortcutDialog dialog({"/" + ansi, ansi, false}, "C:\\" + ansi, "", true);
  Answer("dialog 11 text 4 \"" + typed + "2\" text 8 \"D:\\" + typed + "\"");
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(
      Transcript(),
      Call("Новый ярлык", "/" + typed, typed, "C:\\" + typed, "", false, "11",
           "  4 = \"" + typed + "2\"\n  8 = \"D:\\" + typed + "\"\n"));
  // The catalog and active directory were left alone and return the given bytes; the name and
  // passive directory were typed and must arrive converted back to ANSI.
  ExpectResults(dialog, {"/" + ansi, ansi + "2", false}, "C:\\" + ansi,
                "D:\\" + ansi);
}

}  // namespace
}  // namespace tavrin::dialogs
