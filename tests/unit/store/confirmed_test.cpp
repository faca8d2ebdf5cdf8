// Deleting and storing after the user's confirmation, with the prompts
// answered through the stand-in host.
#include <gtest/gtest.h>

#include <string>

#include "../host/page_bytes.h"
#include "host/settings.h"
#include "store/catalog.h"
#include "store/confirmed.h"
#include "store/shortcut.h"
#include "store_support.h"

namespace tavrin::store {
namespace {

using host::ConfirmResult;
using host::IntSetting;
using testing::PageTexts;

class ConfirmedTest : public testing::StoreTest {
 protected:
  void Set(IntSetting id, int value) { host::TheSettings().SetInt(id, value); }
  // The value is read just to learn whether the entry is there, and is then dropped.
  bool Exists(const Shortcut& shortcut) {
    std::string value;
    return shortcut.ReadValue(&value);
  }
};

// Four answers to one question. The first button deletes yet is reported as NotAsked, so that
// result does not prove that no question appeared; the transcript check does. The third button and
// Esc both keep the shortcut but give different results.
TEST_F(ConfirmedTest, DeleteShortcutFollowsTheAnswer) {
  Set(IntSetting::CONFIRM_DELETE, 1);
  struct Case {
    const char* answer;
    ConfirmResult result;
    bool deleted;
  };
  const Case cases[] = {
      {"message 0", ConfirmResult::NotAsked, true},
      {"message 1", ConfirmResult::Confirmed, true},
      {"message 2", ConfirmResult::Third, false},
      {"message esc", ConfirmResult::Refused, false},
  };
  const Shortcut shortcut{"/a", "n", false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Stored anew each round, because the answers 0 and 1 delete it.
    Put("/a", "n", "C:\\n");
    ASSERT_TRUE(host_.Answer(c.answer));
    DeleteOptions options;
    options.confirm = true;
    EXPECT_EQ(DeleteShortcutConfirmed(shortcut, options), c.result);
    EXPECT_NE(host_.TakeTranscript(), "");
    EXPECT_EQ(Exists(shortcut), !c.deleted);
  }
}

TEST_F(ConfirmedTest, ATypedPathIsNeitherAskedAboutNorDeleted) {
  // A shortcut of the typed name is stored in the root catalog, where the
  // typed path's entry would find it by its catalog and name.
  Set(IntSetting::CONFIRM_DELETE, 1);
  Put("", "docs", "C:\\docs");
  // The fourth field marks a typed path. Catalog and name equal those of the stored entry, so the
  // flag alone keeps the two apart.
  const Shortcut typed{"", "docs", false, true};
  std::string value;
  EXPECT_FALSE(typed.ReadValue(&value));
  // With confirm false the deletion would go ahead unasked, so both values are needed to show that
  // the stored entry is out of reach.
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    DeleteOptions options;
    options.confirm = confirm;
    EXPECT_EQ(DeleteShortcutConfirmed(typed, options), ConfirmResult::NotAsked);
    EXPECT_EQ(host_.TakeTranscript(), "");
    EXPECT_TRUE(Exists(Shortcut{"", "docs", false}));
  }
  // Removing a typed path reports success although nothing is removed.
  EXPECT_TRUE(typed.Remove());
  EXPECT_TRUE(Exists(Shortcut{"", "docs", false}));
}

// Default options do not ask, even with CONFIRM_DELETE on. The entry is a temporary one, and its
// emptied catalog stays in the listing.
TEST_F(ConfirmedTest, DeleteShortcutWithoutAskingDeletes) {
  Set(IntSetting::CONFIRM_DELETE, 1);
  Put("/a", "n", "C:\\n", true);
  EXPECT_EQ(DeleteShortcutConfirmed(Shortcut{"/a", "n", true}, DeleteOptions()),
            ConfirmResult::NotAsked);
  EXPECT_EQ(host_.TakeTranscript(), "");
  EXPECT_EQ(Listing(), "/a\n");
}

TEST_F(ConfirmedTest, StoreAsksBeforeOverwriting) {
  Set(IntSetting::CONFIRM_OVERRIDE, 1);
  // Turned off so that the overwriting question is the only one that can appear.
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  Put("/a", "n", "C:\\old");
  // The capital N has to find the stored n: the refusal leaves the old value, and the later store
  // replaces it under the old spelling instead of adding a second entry.
  const Shortcut shortcut{"/a", "N", false};

  ASSERT_TRUE(host_.Answer("message esc"));
  EXPECT_FALSE(StoreShortcutConfirmed(shortcut, "C:\\new", false));
  EXPECT_NE(host_.TakeTranscript(), "");
  EXPECT_EQ(Listing(), "/a\n/a: n=C:\\old\n");

  ASSERT_TRUE(host_.Answer("message 0"));
  EXPECT_TRUE(StoreShortcutConfirmed(shortcut, "C:\\new", false));
  EXPECT_EQ(Listing(), "/a\n/a: n=C:\\new\n");

  // The catalog's outer slashes name the same catalog for the question as
  // for the store.
  for (const char* catalog : {"/a/", "a//", "//a"}) {
    SCOPED_TRACE(catalog);
    ASSERT_TRUE(host_.Answer("message esc"));
    EXPECT_FALSE(StoreShortcutConfirmed(Shortcut{catalog, "n", false},
                                        "C:\\other", false));
    EXPECT_NE(host_.TakeTranscript(), "");
    EXPECT_EQ(Listing(), "/a\n/a: n=C:\\new\n");
  }

  // A new name is stored without a question.
  host_.TakeTranscript();
  EXPECT_TRUE(
      StoreShortcutConfirmed(Shortcut{"/a", "m", false}, "C:\\m", false));
  // This proves something only because the transcript was emptied just before the store.
  EXPECT_EQ(host_.TakeTranscript(), "");
  // An empty name is refused even though the catalog exists and the value is good.
  EXPECT_FALSE(
      StoreShortcutConfirmed(Shortcut{"/a", "", false}, "C:\\m", false));
}

// Catalog /a does not exist yet, so storing into it would create it. Esc leaves no shortcut
// behind; the first button creates the catalog and stores the shortcut in one call.
TEST_F(ConfirmedTest, ImplicitCreationIsConfirmed) {
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 1);
  ASSERT_TRUE(host_.Answer("message esc"));
  EXPECT_FALSE(
      StoreShortcutConfirmed(Shortcut{"/a", "n", false}, "C:\\n", true));
  EXPECT_FALSE(Exists(Shortcut{"/a", "n", false}));
  ASSERT_TRUE(host_.Answer("message 0"));
  EXPECT_TRUE(
      StoreShortcutConfirmed(Shortcut{"/a", "n", false}, "C:\\n", true));
  EXPECT_TRUE(Exists(Shortcut{"/a", "n", false}));
}

TEST_F(ConfirmedTest, ACatalogOfTemporaryShortcutsIsEmpty) {
  // Only a catalog that holds something asks.
  Set(IntSetting::CONFIRM_DELETE_CATALOGS, 0);
  Set(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 1);
  Put("/t", "a", "C:\\a", true);
  Put("/f", "a", "C:\\a");

  // /t holds one temporary shortcut, which does not count as contents, so it goes without a
  // question.
  EXPECT_EQ(DeleteCatalogConfirmed("/t", true), ConfirmResult::NotAsked);
  EXPECT_EQ(host_.TakeTranscript(), "");

  ASSERT_TRUE(host_.Answer("message esc"));
  EXPECT_EQ(DeleteCatalogConfirmed("/f", true), ConfirmResult::Refused);
  EXPECT_NE(host_.TakeTranscript(), "");
  // /f survives the refusal, while /t is already gone from the listing.
  EXPECT_EQ(Listing(), "/f\n/f: a=C:\\a\n");

  ASSERT_TRUE(host_.Answer("message 1"));
  EXPECT_EQ(DeleteCatalogConfirmed("/f", true), ConfirmResult::Confirmed);
  EXPECT_EQ(Listing(), "");
}

// A false second argument outweighs the setting. The shortcut lies one level down in /f/g, so this
// also shows that nested catalogs go with their parent.
TEST_F(ConfirmedTest, DeleteCatalogWithoutAskingDeletes) {
  Set(IntSetting::CONFIRM_DELETE_CATALOGS, 1);
  Put("/f/g", "a", "C:\\a");
  EXPECT_EQ(DeleteCatalogConfirmed("/f", false), ConfirmResult::NotAsked);
  EXPECT_EQ(host_.TakeTranscript(), "");
  EXPECT_EQ(Listing(), "");
}

TEST_F(ConfirmedTest, StoreAsksBeforeOverwritingANameInOtherLetters) {
  const PageTexts* texts = testing::TextsOfThisPage();
  // Sample letters exist for some ANSI pages only; on the others the test is skipped, not failed.
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  Set(IntSetting::CONFIRM_OVERRIDE, 1);
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  Put("/a", texts->small, "C:\\old");
  // The listing is compared as OEM bytes, so the expected name is converted first.
  const std::string stored = host::testing::OemBytes(texts->small);
  const Shortcut capital{"/a", texts->capital, false};

  ASSERT_TRUE(host_.Answer("message esc"));
  EXPECT_FALSE(StoreShortcutConfirmed(capital, "C:\\new", false));
  EXPECT_NE(host_.TakeTranscript(), "");
  EXPECT_EQ(Listing(), "/a\n/a: " + stored + "=C:\\old\n");

  ASSERT_TRUE(host_.Answer("message 0"));
  EXPECT_TRUE(StoreShortcutConfirmed(capital, "C:\\new", false));
  EXPECT_NE(host_.TakeTranscript(), "");
  // The new value lands under the small-letter name; a capital entry beside it would make the
  // listing longer.
  EXPECT_EQ(Listing(), "/a\n/a: " + stored + "=C:\\new\n");
}

TEST_F(ConfirmedTest, TextTheOemPageLacksIsRefusedBeforeAnyQuestion) {
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  Set(IntSetting::CONFIRM_OVERRIDE, 1);
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 1);
  // The entry a lossy conversion would hit: a letter the page lacks could turn into "?", and "n"
  // plus that letter would then be taken for this shortcut.
  Put("", "n?", "C:\\q");
  const std::string before = Listing();
  const Shortcut shortcuts[] = {{"", "n" + texts->lacking, false},
                                {"/" + texts->lacking, "n", false},
                                {"", "n?", false}};
  for (const Shortcut& shortcut : shortcuts) {
    SCOPED_TRACE(shortcut.catalog + " " + shortcut.name);
    // One flaw per case: the first two have a bad name or catalog with a good value, the third a
    // good name with a bad value.
    const std::string value =
        shortcut.name == "n?" ? "C:\\" + texts->lacking : "C:\\x";
    EXPECT_FALSE(StoreShortcutConfirmed(shortcut, value, true));
    EXPECT_EQ(host_.TakeTranscript(), "");
    EXPECT_EQ(Listing(), before);
  }
}

TEST_F(ConfirmedTest, NamesTooLongToBeListedAreRefusedBeforeAnyQuestion) {
  Set(IntSetting::CONFIRM_OVERRIDE, 1);
  Set(IntSetting::CONFIRM_IMPLICIT_CREATION, 1);
  // One byte over the limit, the smallest length that has to be refused.
  const std::string tooLong(kMaxListedNameBytes + 1, 'n');
  // An existing name of which the long one begins would be offered for
  // overwriting if the name were cut.
  Put("", tooLong.substr(0, kMaxListedNameBytes), "C:\\q");
  const std::string before = Listing();
  // The limit is tried on a name, on a far longer temporary one, on a catalog, and on the inner
  // part of a nested catalog with a trailing slash.
  const Shortcut shortcuts[] = {{"", tooLong, false},
                                {"", std::string(10000, 'n'), true},
                                {"/" + tooLong, "n", false},
                                {"/w/" + tooLong + "/", "n", false}};
  for (const Shortcut& shortcut : shortcuts) {
    SCOPED_TRACE(shortcut.catalog.size() + shortcut.name.size());
    EXPECT_FALSE(StoreShortcutConfirmed(shortcut, "C:\\x", true));
    EXPECT_EQ(host_.TakeTranscript(), "");
    // An unchanged listing also shows that /w was not created on the way to the refused part.
    EXPECT_EQ(Listing(), before);
  }
}

// Neither /x nor /x/y exists. A missing catalog counts as having no contents, so even with confirm
// true there is no question, and looking for it must not create it or its parent.
TEST_F(ConfirmedTest, DeletingAMissingCatalogCreatesNothing) {
  Set(IntSetting::CONFIRM_DELETE_CATALOGS, 0);
  Set(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 1);
  Put("/f", "a", "C:\\a");
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    EXPECT_EQ(DeleteCatalogConfirmed("/x/y", confirm), ConfirmResult::NotAsked);
    EXPECT_EQ(host_.TakeTranscript(), "");
    EXPECT_EQ(Listing(), "/f\n/f: a=C:\\a\n");
  }
}

}  // namespace
}  // namespace tavrin::store
