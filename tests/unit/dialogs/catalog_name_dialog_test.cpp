// The new-catalog dialog: its items, the full path it yields, and its
// cancel paths.
#include "dialogs/catalog_name_dialog.h"

#include <string>

#include "dialog_fixture.h"

namespace tavrin::dialogs {
namespace {

class CatalogNameDialogTest : public DialogTest {
 protected:
  // The dialog's transcript: the prompt formatted with an empty name.
  std::string Call(const std::string& closing,
                   const std::string& changes = "") const {
    return LineDialogCall("Make catalog", "Catalog name:", "", closing,
                          changes);
  }
};

TEST_F(CatalogNameDialogTest, AcceptedGivesTheParentPathAndTheTypedName) {
  CatalogNameDialog dialog("/Work/Projects");
  Answer("dialog 4 text 2 \"Tools\"");
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(Transcript(), Call("4", "  2 = \"Tools\"\n"));
  EXPECT_EQ(dialog.Path(), "/Work/Projects/Tools");
}

TEST_F(CatalogNameDialogTest, EveryAcceptingCloseYieldsAPath) {
  const struct {
    const char* parent;
    const char* answer;
    const char* path;
  } cases[] = {
      {"", "dialog 4 text 2 \"Docs\"", "/Docs"},
      {"/", "dialog 4 text 2 \"Docs\"", "/Docs"},
      {"Work/", "dialog 4 text 2 \"Docs\"", "Work/Docs"},
      // Enter in the edit line closes the dialog on the line itself.
      {"/Work", "dialog 2 text 2 \"Docs\"", "/Work/Docs"},
      // An empty name is left for the store to judge.
      {"/Work", "dialog 4", "/Work/"},
      // A name the store refuses is handed on as typed.
      {"/Work", "dialog 4 text 2 \"a\\b%s\"", "/Work/a\\b%s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " / " + c.answer);
    CatalogNameDialog dialog(c.parent);
    Answer(c.answer);
    ASSERT_TRUE(dialog.Run());
    Transcript();
    EXPECT_EQ(dialog.Path(), c.path);
  }
}

TEST_F(CatalogNameDialogTest, EscAndTheCancelButtonYieldNothing) {
  const struct {
    const char* answer;
    const char* closing;
  } cases[] = {{"dialog esc", "esc"}, {"dialog 5 text 2 \"Docs\"", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    CatalogNameDialog dialog("/Work");
    Answer(c.answer);
    EXPECT_FALSE(dialog.Run());
    const std::string changes =
        std::string(c.closing) == "5" ? "  2 = \"Docs\"\n" : "";
    EXPECT_EQ(Transcript(), Call(c.closing, changes));
    EXPECT_EQ(dialog.Path(), "");
  }
}

TEST_F(CatalogNameDialogTest, CyrillicNamesInTheRussianLanguage) {
  if (platform::AnsiCodePage() != 1251) {
    GTEST_SKIP() << "needs the Cyrillic page, this run has "
                 << platform::AnsiCodePage();
  }
  host_.SetLanguage("Russian");
  CatalogNameDialog dialog(std::string("/") + kCyrillicAnsi);
  Answer(std::string("dialog 4 text 2 \"") + kCyrillicTyped + "\"");
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(Transcript(),
            LineDialogCall("Создание каталога", "Имя каталога:", "", "4",
                           std::string("  2 = \"") + kCyrillicTyped + "\"\n"));
  EXPECT_EQ(dialog.Path(),
            std::string("/") + kCyrillicAnsi + "/" + kCyrillicAnsi);
}

}  // namespace
}  // namespace tavrin::dialogs
