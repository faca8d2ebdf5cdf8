// The four confirmations: when each one asks, the exact message it shows,
// and what each button and Esc mean.
#include "host/prompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings.h"
#include "host_fixture.h"
#include "platform/code_page.h"

namespace tavrin::host {
namespace {

using testing::MessageCall;

// Each test queues a scripted reply with Answer, calls one confirmation function, then compares
// the returned ConfirmResult and the recorded message call with the expected ones. The settings
// live in the global TheSettings() object, which the tests change and the prompts obey. A reply
// has to be queued before the call that asks; cases that expect no question queue nothing and
// expect an empty Transcript. The loops compare Transcript with a single call on every pass, so
// they rely on it holding just what was recorded since it was last read.
const std::vector<std::string> kDeleteButtons = {"&Delete", "&All", "&Skip",
                                                 "Cancel"};

// An ANSI name with a letter outside ASCII, and how the host shows it once
// it has been converted to OEM, in the code pages of this run.
struct NonAsciiName {
  // The bytes in the ANSI code page, the form in which the prompt functions take their names.
  std::string ansi;
  // The same name as the transcript spells it, written here as readable text and not as OEM bytes.
  std::string shown;
};

// In code page 1251 the bytes E4 EE EA are the three Cyrillic letters of the first name. Every
// other ANSI code page takes the second name, which holds only where E9 is the letter é; a run
// under a page that puts another letter there needs a branch of its own.
NonAsciiName NameForThisCodePage() {
  if (platform::AnsiCodePage() == 1251) return {"\xE4\xEE\xEA", "док"};
  return {"caf\xE9", "café"};
}

class PromptsTest : public testing::HostTest {
 protected:
  // Changes the value in memory only. It outlasts a pass of a loop, so each case of a settings
  // table sets both values it depends on.
  void Set(IntSetting id, int value) { TheSettings().SetInt(id, value); }
};

// Each button of the delete prompts, and Esc.
const struct {
  // The reply handed to Answer: the number of the button, counted from 0, or esc.
  const char* answer;
  const char* shown;
  // Delete gives NotAsked, the same result as a prompt the settings have switched off, so a caller
  // can go ahead in both cases without telling them apart. Confirmed stands for All and Third for
  // Skip, while Cancel and Esc both refuse.
  ConfirmResult result;
} kDeleteAnswers[] = {
    {"message 0", "0", ConfirmResult::NotAsked},
    {"message 1", "1", ConfirmResult::Confirmed},
    {"message 2", "2", ConfirmResult::Third},
    {"message 3", "3", ConfirmResult::Refused},
    {"message esc", "esc", ConfirmResult::Refused},
};

// The implicit flag picks the one setting that decides: CONFIRM_IMPLICIT_DELETION when it is true,
// CONFIRM_DELETE when it is false. The other setting has no say, so 1, 0 with implicit true asks
// nothing, while 0, 1 with implicit true asks. The table holds all eight combinations.
TEST_F(PromptsTest, DeleteShortcutAsksAsItsSettingsSay) {
  const struct {
    int confirmDelete;
    int confirmImplicit;
    bool implicit;
    bool asks;
  } cases[] = {
      {1, 1, false, true},  {1, 1, true, true},   {1, 0, false, true},
      {1, 0, true, false},  {0, 1, false, false}, {0, 1, true, true},
      {0, 0, false, false}, {0, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        "CONFIRM_DELETE=" + std::to_string(c.confirmDelete) +
        " CONFIRM_IMPLICIT_DELETION=" + std::to_string(c.confirmImplicit) +
        " implicit=" + std::to_string(c.implicit));
    Set(IntSetting::CONFIRM_DELETE, c.confirmDelete);
    Set(IntSetting::CONFIRM_IMPLICIT_DELETION, c.confirmImplicit);
    // Button 1 is used because button 0 returns NotAsked, which by its result alone would look
    // like a question that was never put.
    if (c.asks) Answer("message 1");
    const ConfirmResult result =
        ConfirmDeleteShortcut(AnsiText("docs"), c.implicit);
    if (c.asks) {
      EXPECT_EQ(result, ConfirmResult::Confirmed);
      EXPECT_EQ(Transcript(),
                MessageCall("0x1", 4,
                            {"Delete shortcut",
                             "Do you wish to delete the shortcut", "docs"},
                            kDeleteButtons, "1"));
    } else {
      EXPECT_EQ(result, ConfirmResult::NotAsked);
      // The result does not prove silence, since the Delete button returns NotAsked too; the empty
      // transcript does.
      EXPECT_EQ(Transcript(), "");
    }
  }
}

// No setting is changed here, so the prompt appears only because CONFIRM_DELETE is on, as it is by
// default.
TEST_F(PromptsTest, DeleteShortcutButtons) {
  for (const auto& a : kDeleteAnswers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    EXPECT_EQ(ConfirmDeleteShortcut(AnsiText("docs"), false), a.result);
    EXPECT_EQ(Transcript(),
              MessageCall("0x1", 4,
                          {"Delete shortcut",
                           "Do you wish to delete the shortcut", "docs"},
                          kDeleteButtons, a.shown));
  }
}

// A catalog that still holds something keeps its own confirmation when
// catalog deletions in general ask nothing.
TEST_F(PromptsTest, DeleteCatalogAsksAsItsSettingsSay) {
  // For a catalog with contents, confirmNotEmpty is enough to ask and brings the longer title. In
  // the other cases confirmCatalogs decides and the title is the short one: 1, 0, false still asks
  // but does not mention the contents, and 0, 1, true asks nothing.
  const struct {
    int confirmCatalogs;
    int confirmNotEmpty;
    bool empty;
    const char* title;  // null: not asked
  } cases[] = {
      {1, 1, false, "Delete catalog with contents"},
      {1, 1, true, "Delete catalog"},
      {1, 0, false, "Delete catalog"},
      {1, 0, true, "Delete catalog"},
      {0, 1, false, "Delete catalog with contents"},
      {0, 1, true, nullptr},
      {0, 0, false, nullptr},
      {0, 0, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(
        "CONFIRM_DELETE_CATALOGS=" + std::to_string(c.confirmCatalogs) +
        " CONFIRM_DELETE_NOT_EMPTY_CATALOGS=" +
        std::to_string(c.confirmNotEmpty) +
        " empty=" + std::to_string(c.empty));
    Set(IntSetting::CONFIRM_DELETE_CATALOGS, c.confirmCatalogs);
    Set(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, c.confirmNotEmpty);
    // Button 2 gives Third, which cannot be mistaken for the NotAsked of a silent case.
    if (c.title != nullptr) Answer("message 2");
    const ConfirmResult result =
        ConfirmDeleteCatalog(AnsiText("work/old"), c.empty);
    if (c.title != nullptr) {
      EXPECT_EQ(result, ConfirmResult::Third);
      EXPECT_EQ(Transcript(),
                MessageCall(
                    "0x1", 4,
                    {c.title, "Do you wish to delete the catalog", "work/old"},
                    kDeleteButtons, "2"));
    } else {
      EXPECT_EQ(result, ConfirmResult::NotAsked);
      EXPECT_EQ(Transcript(), "");
    }
  }
}

// Catalog prompts give their buttons the same meanings as shortcut prompts, so both tests share
// kDeleteAnswers. Passing true for empty selects the short title.
TEST_F(PromptsTest, DeleteCatalogButtons) {
  for (const auto& a : kDeleteAnswers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    EXPECT_EQ(ConfirmDeleteCatalog(AnsiText("a/b"), true), a.result);
    EXPECT_EQ(Transcript(),
              MessageCall("0x1", 4,
                          {"Delete catalog",
                           "Do you wish to delete the catalog", "a/b"},
                          kDeleteButtons, a.shown));
  }
}

// With both settings off ConfirmDeleteCatalog returns NotAsked, yet AskDeleteCatalog still shows
// its message. Its title follows empty alone, so a catalog with contents gets the longer title
// even though the setting for such catalogs is off.
TEST_F(PromptsTest, TheUnconditionalCatalogQuestionAsksWhateverTheSettings) {
  Set(IntSetting::CONFIRM_DELETE_CATALOGS, 0);
  Set(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 0);
  const struct {
    bool empty;
    const char* title;
  } cases[] = {
      {true, "Delete catalog"},
      {false, "Delete catalog with contents"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.empty);
    Answer("message 1");
    EXPECT_EQ(AskDeleteCatalog(AnsiText("/"), c.empty),
              ConfirmResult::Confirmed);
    EXPECT_EQ(Transcript(),
              MessageCall("0x1", 4,
                          {c.title, "Do you wish to delete the catalog", "/"},
                          kDeleteButtons, "1"));
  }
}

// Button 0 means Confirmed here, not NotAsked as in the delete prompts, so the caller can tell an
// explicit yes from a prompt that is switched off.
TEST_F(PromptsTest, OverwriteShowsTheStoredValue) {
  const struct {
    const char* answer;
    const char* shown;
    ConfirmResult result;
  } answers[] = {
      {"message 0", "0", ConfirmResult::Confirmed},
      {"message 1", "1", ConfirmResult::Refused},
      {"message esc", "esc", ConfirmResult::Refused},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    EXPECT_EQ(ConfirmOverwrite(AnsiText("docs"), AnsiText("C:\\Docs|D:\\Old")),
              a.result);
    // The name becomes part of the title, and the stored value stays on one line with its bar, not
    // split into two paths.
    EXPECT_EQ(Transcript(),
              MessageCall("0x1", 2,
                          {"Overwrite shortcut: docs",
                           "already exists with the value", "C:\\Docs|D:\\Old"},
                          {"&Overwrite", "Cancel"}, a.shown));
  }
  Set(IntSetting::CONFIRM_OVERRIDE, 0);
  EXPECT_EQ(ConfirmOverwrite(AnsiText("docs"), AnsiText("C:\\Docs")),
            ConfirmResult::NotAsked);
  EXPECT_EQ(Transcript(), "");
}

// This message passes no button texts, hence the empty list, and has other flags than the three
// other prompts. Replies are still numbered from 0, the first meaning Confirmed and the second
// Refused.
TEST_F(PromptsTest, ImplicitCreationUsesTheHostsOkCancel) {
  const struct {
    const char* answer;
    const char* shown;
    ConfirmResult result;
  } answers[] = {
      {"message 0", "0", ConfirmResult::Confirmed},
      {"message 1", "1", ConfirmResult::Refused},
      {"message esc", "esc", ConfirmResult::Refused},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    EXPECT_EQ(
        ConfirmImplicitCreation(AnsiText("Projects"), AnsiText("C:\\Projects")),
        a.result);
    EXPECT_EQ(Transcript(),
              MessageCall("0x20000", 2,
                          {"Create shortcut", "A new shortcut will be stored:",
                           "Projects", "C:\\Projects"},
                          {}, a.shown));
  }
  // No reply is queued from here on: with the setting off the call must return without showing
  // anything.
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  EXPECT_EQ(
      ConfirmImplicitCreation(AnsiText("Projects"), AnsiText("C:\\Projects")),
      ConfirmResult::NotAsked);
  EXPECT_EQ(Transcript(), "");
}

// Names, paths and values are given in ANSI and shown in OEM.
TEST_F(PromptsTest, TextsAreShownInTheOemCodePage) {
  // The name goes through every place a text can take: a line of its own, both parts of a catalog
  // path, a title and the end of a file path. The results are ignored, as only the shown texts
  // matter here.
  const NonAsciiName name = NameForThisCodePage();
  Answer("message 0");
  ConfirmDeleteShortcut(AnsiText(name.ansi), false);
  Answer("message 0");
  ConfirmDeleteCatalog(AnsiText(name.ansi + "/" + name.ansi), true);
  Answer("message 0");
  ConfirmOverwrite(AnsiText(name.ansi), AnsiText("C:\\" + name.ansi));
  Answer("message 0");
  ConfirmImplicitCreation(AnsiText(name.ansi), AnsiText("C:\\" + name.ansi));
  // The transcript is read once, after all four calls, so the expected text is the four records
  // joined in the order of the calls.
  EXPECT_EQ(
      Transcript(),
      MessageCall(
          "0x1", 4,
          {"Delete shortcut", "Do you wish to delete the shortcut", name.shown},
          kDeleteButtons, "0") +
          MessageCall("0x1", 4,
                      {"Delete catalog", "Do you wish to delete the catalog",
                       name.shown + "/" + name.shown},
                      kDeleteButtons, "0") +
          MessageCall("0x1", 2,
                      {"Overwrite shortcut: " + name.shown,
                       "already exists with the value", "C:\\" + name.shown},
                      {"&Overwrite", "Cancel"}, "0") +
          MessageCall("0x20000", 2,
                      {"Create shortcut", "A new shortcut will be stored:",
                       name.shown, "C:\\" + name.shown},
                      {}, "0"));
}

}  // namespace
}  // namespace tavrin::host
