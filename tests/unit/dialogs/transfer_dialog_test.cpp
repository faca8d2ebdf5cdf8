// The copy and move dialog: the title and prompt for each kind of
// selection, the proposed destination, prompts built from any source text,
// and the cancel paths.
#include "dialogs/transfer_dialog.h"

#include <string>

#include "dialog_fixture.h"

namespace tavrin::dialogs {
namespace {

using host::Msg;

// The kinds of a single item the tests ask about.
TransferKind MoveShortcut() { return TransferKind(); }
// A default TransferKind stands for moving one shortcut, so each of these helpers sets only the
// flags in which it differs from that.
TransferKind CopyShortcut() {
  TransferKind kind;
  kind.copy = true;
  return kind;
}
TransferKind MoveCatalog() {
  TransferKind kind;
  kind.isCatalog = true;
  return kind;
}
TransferKind CopyCatalog() {
  TransferKind kind;
  kind.isCatalog = true;
  kind.copy = true;
  return kind;
}

// Filled works out the expected prompt apart from the dialog: it replaces the marker as plain
// text, so percent signs in the source come through as they are.
class TransferDialogTest : public DialogTest {
 protected:
  // The prompt of a message with its "%s" filled with source.
  std::string Filled(host::Msg message, const std::string& source) const {
    std::string prompt = Message(message);
    const std::size_t place = prompt.find("%s");
    EXPECT_NE(place, std::string::npos) << prompt;
    // EXPECT_NE does not leave the function, so the check is repeated here; replace() with npos as
    // its position would throw std::out_of_range.
    if (place != std::string::npos) prompt.replace(place, 2, source);
    return prompt;
  }
};

TEST_F(TransferDialogTest, TitleAndPromptFollowTheKindOfSelection) {
  // The title depends on copy and isCatalog alone, while several overrides isCatalog in the
  // prompt. So {true, true, true} keeps the catalog title but takes kCopyItemsPrompt, the same
  // prompt as {true, false, true}.
  const struct {
    bool copy;
    bool isCatalog;
    bool several;
    host::Msg title;
    host::Msg prompt;
  } cases[] = {
      {true, true, false, Msg::kCopyCatalogTitle, Msg::kCopyCatalogPrompt},
      {true, false, false, Msg::kCopyShortcutTitle, Msg::kCopyShortcutPrompt},
      {false, true, false, Msg::kMoveCatalogTitle, Msg::kMoveCatalogPrompt},
      {false, false, false, Msg::kMoveShortcutTitle, Msg::kMoveShortcutPrompt},
      {true, true, true, Msg::kCopyCatalogTitle, Msg::kCopyItemsPrompt},
      {true, false, true, Msg::kCopyShortcutTitle, Msg::kCopyItemsPrompt},
      {false, true, true, Msg::kMoveCatalogTitle, Msg::kMoveItemsPrompt},
      {false, false, true, Msg::kMoveShortcutTitle, Msg::kMoveItemsPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.copy ? "copy" : "move") +
                 (c.isCatalog ? " catalog" : " shortcut") +
                 (c.several ? " several" : " one"));
    TransferKind kind;
    kind.isCatalog = c.isCatalog;
    kind.several = c.several;
    kind.copy = c.copy;
    TransferDialog dialog("/Work/docs", "/Archive", kind);
    Answer("dialog 4");
    ASSERT_TRUE(dialog.Run());
    // One item names the source in the prompt; several show it unchanged.
    const std::string prompt =
        c.several ? Message(c.prompt) : Filled(c.prompt, "/Work/docs");
    // Each pass expects exactly one dialog call, which holds only because reading the transcript
    // also takes out the calls of the pass before.
    EXPECT_EQ(Transcript(),
              LineDialogCall(Message(c.title), prompt, "/Archive/", "4"));
  }
}

TEST_F(TransferDialogTest, ThePromptNamesTheSourceInTheMessagesWording) {
  // The source has no leading slash and must be shown without one, while the empty destination is
  // proposed as "/".
  TransferDialog dialog("Work/docs", "", CopyShortcut());
  Answer("dialog esc");
  dialog.Run();
  EXPECT_EQ(Transcript(),
            LineDialogCall("Copy shortcut", "Work/docs to:", "/", "esc"));
}

TEST_F(TransferDialogTest, TheLineStartsWithTheDestinationEndingInASlash) {
  // A closing slash is added only where it is missing: "/Archive" becomes "/Archive/" and
  // "/Archive/" stays. "Archive/Old" gets no leading slash, so a relative destination stays
  // relative.
  const struct {
    const char* destination;
    const char* line;
  } cases[] = {{"", "/"},
               {"/", "/"},
               {"/Archive", "/Archive/"},
               {"/Archive/", "/Archive/"},
               {"Archive/Old", "Archive/Old/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    TransferDialog dialog("/Work", c.destination, MoveCatalog());
    Answer("dialog 4");
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(Transcript(),
              LineDialogCall("Move catalog", "/Work to:", c.line, "4"));
    // An unedited accept returns the line with its added slash, not the destination passed to the
    // constructor.
    EXPECT_EQ(dialog.Destination(), c.line);
  }
}

TEST_F(TransferDialogTest, AcceptedGivesTheLineAsEdited) {
  // An edited line is taken literally: "/Other/name" gets no closing slash, "../up/" is not
  // resolved, and an emptied line stays empty instead of turning into "/". The second answer
  // accepts from item 2, the line itself, instead of item 4.
  const struct {
    const char* answer;
    const char* destination;
  } cases[] = {{"dialog 4 text 2 \"/Other/name\"", "/Other/name"},
               {"dialog 2 text 2 \"../up/\"", "../up/"},
               {"dialog 4 text 2 \"\"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TransferDialog dialog("/Work/docs", "/Archive", MoveShortcut());
    Answer(c.answer);
    ASSERT_TRUE(dialog.Run());
    Transcript();
    EXPECT_EQ(dialog.Destination(), c.destination);
  }
}

TEST_F(TransferDialogTest, EscAndTheCancelButtonKeepTheProposal) {
  // The second answer edits the line before it presses item 5, so it shows that the edit is
  // dropped and not just that Run returns false.
  for (const char* answer : {"dialog esc", "dialog 5 text 2 \"/Other\""}) {
    SCOPED_TRACE(answer);
    TransferKind several = CopyShortcut();
    several.several = true;
    TransferDialog dialog("/Work/docs", "/Archive", several);
    Answer(answer);
    EXPECT_FALSE(dialog.Run());
    Transcript();
    // The proposal is kept as it was given, without the closing slash that an accepted line would
    // carry.
    EXPECT_EQ(dialog.Destination(), "/Archive");
  }
}

TEST_F(TransferDialogTest, ALongSourceFillsThePromptUpTo511Characters) {
  const std::string source = "/" + std::string(599, 's');
  TransferDialog dialog(source, "/Archive", CopyCatalog());
  Answer("dialog 4");
  ASSERT_TRUE(dialog.Run());
  // The source alone has 600 characters, a slash and 599 letters, so the filled prompt is always
  // longer than 511 and the cut always takes place.
  const std::string prompt =
      Filled(Msg::kCopyCatalogPrompt, source).substr(0, 511);
  EXPECT_EQ(Transcript(),
            LineDialogCall("Copy catalog", prompt, "/Archive/", "4"));
}

TEST_F(TransferDialogTest, APercentSignInTheSourceShowsAsTyped) {
  // If the source were ever used as a format string, "%s" and "%n" would reach for arguments that
  // do not exist. The lone "%" covers a conversion that ends before its letter.
  for (const char* source : {"/Work/%s%n", "/%d%%%x/%", "%"}) {
    SCOPED_TRACE(source);
    TransferDialog dialog(source, "", MoveShortcut());
    Answer("dialog 4");
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(Transcript(),
              LineDialogCall("Move shortcut", std::string(source) + " to:", "/",
                             "4"));
  }
}

TEST_F(TransferDialogTest, AProposalTooLongToShowIsKeptWholeWhenAccepted) {
  // The destination has 701 characters and 702 with its closing slash. An untouched line must give
  // back all of them, not just the part that fits in the field.
  const std::string destination = "/" + std::string(700, 'd');
  TransferDialog dialog("/Work/docs", destination, CopyShortcut());
  Answer("dialog 4");
  ASSERT_TRUE(dialog.Run());
  Transcript();
  EXPECT_EQ(dialog.Destination(), destination + "/");
}

TEST_F(TransferDialogTest, CyrillicSourceAndDestination) {
  // The test compares ANSI text with its typed form, and that conversion needs code page 1251.
  // GTEST_SKIP returns from the test, so nothing below runs on another page.
  if (platform::AnsiCodePage() != 1251) {
    GTEST_SKIP() << "needs the Cyrillic page, this run has "
                 << platform::AnsiCodePage();
  }
  host_.SetLanguage("Russian");
  TransferDialog dialog(std::string("/") + kCyrillicAnsi, "", CopyCatalog());
  const std::string typed = std::string("/") + kCyrillicTyped + "/2";
  Answer("dialog 4 text 2 \"" + typed + "\"");
  ASSERT_TRUE(dialog.Run());
  // The typed form is expected in the transcript and the ANSI form in Destination(), so both
  // directions of the conversion are covered. The last argument records the edit and is left out
  // where a line was not changed.
  EXPECT_EQ(Transcript(),
            LineDialogCall("Копирование каталога",
                           std::string("/") + kCyrillicTyped + " в:", "/", "4",
                           "  2 = \"" + typed + "\"\n"));
  EXPECT_EQ(dialog.Destination(), std::string("/") + kCyrillicAnsi + "/2");
}

}  // namespace
}  // namespace tavrin::dialogs
