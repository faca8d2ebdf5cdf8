// The persisted layout of the store and the operations on one catalog or one
// shortcut, checked against the registry tree they leave.
#include <gtest/gtest.h>

#include <string>

#include "../host/page_bytes.h"
#include "platform/code_page.h"
#include "store/catalog.h"
#include "store/shortcut.h"
#include "store_support.h"

namespace tavrin::store {
namespace {

using registry::testing::DumpTree;
using registry::testing::FailingRegistry;
using registry::testing::KeyExists;
using registry::testing::PutText;
using registry::testing::PutValue;
using testing::PageTexts;

// Writes shortcuts and catalogs through the store and compares the registry tree that results,
// either raw with DumpTree or as the text of Listing, in which "~" marks a temporary shortcut. The
// store is reached from two sides: Shortcut works from a path and a name, the catalog functions
// from a handle that OpenCatalog returns. Many tests check refusals, and there the point is that
// the tree stays as it was. Those on letters outside ASCII depend on the machine's code pages and
// skip where they have no sample for them.
class StoreLayoutTest : public testing::StoreTest {};

TEST_F(StoreLayoutTest, CatalogPathsMapToNestedCatalogKeys) {
  EXPECT_EQ(rootKey_, root_ + "\\Tavrin");
  for (const char* path : {"", "/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(CatalogKeyPath(path), rootKey_);
    EXPECT_EQ(OpenCatalog(path, true).keyPath, rootKey_);
  }
  for (const char* path : {"/Work/Src", "Work/Src"}) {
    SCOPED_TRACE(path);
    // Each level lies below a "Catalogs" key of its parent, which keeps the names of sub-catalogs
    // apart from the "keys" and "tempkeys" beside it.
    EXPECT_EQ(CatalogKeyPath(path),
              rootKey_ + "\\Catalogs\\Work\\Catalogs\\Src");
  }
  EXPECT_EQ(CatalogKeyPath("a"), rootKey_ + "\\Catalogs\\a");
}

TEST_F(StoreLayoutTest, BothSpellingsOfAPathOpenTheSameCatalog) {
  Put("/Work/Src", "docs", "C:\\docs");
  std::string value;
  EXPECT_TRUE((Shortcut{"Work/Src", "docs", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\docs");
  EXPECT_TRUE((Shortcut{"work/SRC", "DOCS", false}.ReadValue(&value)));
  Put("", "top", "C:\\");
  EXPECT_TRUE((Shortcut{"/", "top", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\");
}

TEST_F(StoreLayoutTest, StoredTreeHasTheFixedLayout) {
  Put("", "root", "C:\\r");
  Put("/Work", "docs", "C:\\docs|D:\\other");
  Put("/Work", "tmp", "C:\\tmp", true);
  ASSERT_TRUE(CreateCatalog("/Work", "Empty/"));

  // In the dump "[...]" is a key, "@" starts a value name, type 1 is REG_SZ, and a backslash in
  // the data shows as \x5c. Permanent shortcuts lie in "keys" and temporary ones in "tempkeys".
  // Either key appears only once something is stored in it: Empty has neither, and the root has no
  // "tempkeys".
  EXPECT_EQ(
      registry::testing::DumpTree(rootKey_),
      "Catalogs\\Work\\keys\\@docs type 1 = C:\\x5cdocs|D:\\x5cother\\x00\n"
      "Catalogs\\Work\\tempkeys\\@tmp type 1 = C:\\x5ctmp\\x00\n"
      "[Catalogs\\Work\\Catalogs\\Empty]\n"
      "[Catalogs\\Work\\Catalogs]\n"
      "[Catalogs\\Work\\keys]\n"
      "[Catalogs\\Work\\tempkeys]\n"
      "[Catalogs\\Work]\n"
      "[Catalogs]\n"
      "[]\n"
      "[keys]\n"
      "keys\\@root type 1 = C:\\x5cr\\x00\n");
}

TEST_F(StoreLayoutTest, ReadingInAMissingCatalogLeavesItsEmptyKeyChain) {
  std::string value = "unchanged";
  // Reading creates the catalogs on the way, so a miss leaves /a and /a/b behind, though no "keys"
  // below them. The caller's text is not touched.
  EXPECT_FALSE((Shortcut{"/a/b", "x", false}.ReadValue(&value)));
  EXPECT_EQ(value, "unchanged");
  EXPECT_EQ(registry::testing::DumpTree(rootKey_),
            "[Catalogs\\a\\Catalogs\\b]\n"
            "[Catalogs\\a\\Catalogs]\n"
            "[Catalogs\\a]\n"
            "[Catalogs]\n"
            "[]\n");
}

TEST_F(StoreLayoutTest, StoringWithoutOverwriteKeepsANameOfAnotherCase) {
  Put("/w", "Docs", "C:\\old");
  // Without overwrite the name has to be looked for in any letter case, or "DOCS" would replace
  // the value that "Docs" holds.
  EXPECT_FALSE((Shortcut{"/w", "DOCS", false}.StoreValue("C:\\new", false)));
  std::string value;
  EXPECT_TRUE((Shortcut{"/w", "docs", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\old");

  // The other half is another shortcut.
  EXPECT_TRUE((Shortcut{"/w", "DOCS", true}.StoreValue("C:\\temp", false)));
  // Overwriting changes the value but keeps the stored spelling, hence "Docs" in the listing.
  EXPECT_TRUE((Shortcut{"/w", "docs", false}.StoreValue("C:\\new", true)));
  EXPECT_EQ(Listing(), "/w\n/w: Docs=C:\\new\n/w: ~DOCS=C:\\temp\n");
}

TEST_F(StoreLayoutTest, StoringTrimsTheCatalogsSlashes) {
  // Storing trims the outer slashes. Opening and reading do not, and refuse such paths, as
  // PathsWithAnEmptyNameNameNoCatalog checks.
  Put("//a/b//", "x", "1");
  EXPECT_EQ(Listing(), "/a\n/a/b\n/a/b: x=1\n");
}

TEST_F(StoreLayoutTest, TemporaryShortcutsAreNotCounted) {
  Put("/t", "a", "1", true);
  Put("/t", "b", "2", true);
  const Catalog onlyTemporary = OpenCatalog("/t", true);
  EXPECT_EQ(CountSubCatalogs(onlyTemporary), 0u);
  EXPECT_EQ(CountPermanentShortcuts(onlyTemporary), 0u);

  Put("/t", "c", "3");
  ASSERT_TRUE(CreateCatalog("/t", "sub"));
  ASSERT_TRUE(CreateCatalog("/t", "sub2"));
  const Catalog filled = OpenCatalog("/t", true);
  EXPECT_EQ(CountSubCatalogs(filled), 2u);
  EXPECT_EQ(CountPermanentShortcuts(filled), 1u);
  EXPECT_EQ(CountSubCatalogs(OpenCatalog("/missing", false)), 0u);
}

TEST_F(StoreLayoutTest, CatalogLevelOperations) {
  Catalog catalog = OpenCatalog("/c", true);
  EXPECT_TRUE(WriteShortcutValue(catalog, false, "p", "C:\\p"));
  EXPECT_TRUE(WriteShortcutValue(catalog, true, "p", "C:\\t"));
  std::string value;
  EXPECT_TRUE(ReadShortcutValue(catalog, false, "P", &value));
  EXPECT_EQ(value, "C:\\p");
  EXPECT_TRUE(ReadShortcutValue(catalog, true, "p", &value));
  EXPECT_EQ(value, "C:\\t");
  EXPECT_TRUE(DeleteShortcutValue(catalog, true, "P"));
  // A second delete fails here, unlike Shortcut::Remove, which reports success when nothing is
  // left to remove.
  EXPECT_FALSE(DeleteShortcutValue(catalog, true, "p"));
  EXPECT_FALSE(ReadShortcutValue(catalog, true, "p", &value));

  EXPECT_TRUE(CreateSubCatalog(catalog, "s"));
  const Catalog sub = OpenSubCatalog(catalog, "s");
  EXPECT_TRUE(sub.key);
  EXPECT_EQ(sub.path, "/c/s");
  EXPECT_EQ(sub.keyPath, CatalogKeyPath("/c/s"));
  // Opening a missing sub-catalog neither creates it nor returns a key, so callers have to test
  // key first.
  const Catalog missing = OpenSubCatalog(catalog, "none");
  EXPECT_FALSE(missing.key);
  EXPECT_FALSE(registry::testing::KeyExists(missing.keyPath));

  // A missing catalog that is not created reads nothing and writes nothing.
  const Catalog absent = OpenCatalog("/absent", false);
  EXPECT_FALSE(absent.key);
  EXPECT_FALSE(ReadShortcutValue(absent, false, "p", &value));
  // A write does not create the catalog behind an empty handle; the flag given to OpenCatalog has
  // settled that beforehand.
  EXPECT_FALSE(WriteShortcutValue(absent, false, "p", "x"));
  EXPECT_FALSE(registry::testing::KeyExists(CatalogKeyPath("/absent")));
}

TEST_F(StoreLayoutTest, ValuesOfAnotherTypeReadAsMissing) {
  registry::testing::PutValue(KeyOf("d") + "\\keys", "n", platform::kRegDword,
                              std::string("\x01\0\0\0", 4));
  // Length 5 counts the closing NUL, so apart from its type this is a well-formed string.
  // REG_EXPAND_SZ is not taken for REG_SZ and reads as missing too.
  registry::testing::PutValue(KeyOf("d") + "\\keys", "e",
                              platform::kRegExpandSz,
                              std::string("C:\\e\0", 5));
  std::string value;
  EXPECT_FALSE((Shortcut{"d", "n", false}.ReadValue(&value)));
  EXPECT_FALSE((Shortcut{"d", "e", false}.ReadValue(&value)));
}

TEST_F(StoreLayoutTest, ReadShortcutValuesKeepsTheOrderAndBlanksMissingOnes) {
  Put("", "a", "C:\\a");
  Put("/x", "b", "C:\\b", true);
  // The result holds one text for each entry, so a miss has to stay as an empty text or the later
  // values would shift. The last entry misses because "b" exists in the temporary half alone.
  const ShortcutList list = {{"/x", "b", true},
                             {"", "missing", false},
                             {"", "a", false},
                             {"/x", "b", false}};
  EXPECT_EQ(ReadShortcutValues(list),
            (std::vector<std::string>{"C:\\b", "", "C:\\a", ""}));
}

TEST_F(StoreLayoutTest, RemoveReportsSuccessEvenWhenNothingWasThere) {
  Put("/r", "a", "1");
  EXPECT_TRUE((Shortcut{"/r", "A", false}.Remove()));
  // Success means that the shortcut is gone afterwards, not that this call deleted it. The emptied
  // catalog remains.
  EXPECT_TRUE((Shortcut{"/r", "A", false}.Remove()));
  EXPECT_EQ(Listing(), "/r\n");
}

TEST_F(StoreLayoutTest, NamesThatWouldNestKeysAreRefused) {
  for (const char* name : {"a\\b", "a/b", "\\", "/"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE((Shortcut{"/w", name, false}.StoreValue("C:\\x", true)));
  }
  EXPECT_FALSE((Shortcut{"/w\\x", "n", false}.StoreValue("C:\\x", true)));
  EXPECT_FALSE(CreateCatalog("/w", "x\\y"));
  EXPECT_FALSE(CreateCatalog("/w", "x/y"));
  // Trailing slashes are trimmed before the name is judged: "x/y/" still has an inner slash, and
  // "///" comes down to the empty name.
  EXPECT_FALSE(CreateCatalog("/w", "x/y/"));
  EXPECT_FALSE(CreateCatalog("/w", ""));
  EXPECT_FALSE(CreateCatalog("/w", "///"));
  EXPECT_FALSE(CreateCatalog("/w\\x", "y"));
  std::string value;
  // Reading creates missing catalogs on other paths, so the checks below make sure that a refused
  // path leaves none.
  EXPECT_FALSE((Shortcut{"/w\\x", "n", false}.ReadValue(&value)));
  EXPECT_FALSE(registry::testing::KeyExists(KeyOf("w") + "\\Catalogs\\x"));
  EXPECT_FALSE(registry::testing::KeyExists(KeyOf("w\\x")));
  // Not even /w exists: a refused name is turned down before its catalog is created.
  EXPECT_EQ(Listing(), "");
}

TEST_F(StoreLayoutTest, NamesTooLongToBeListedAreRefused) {
  // The catalog panel lists names of at most kMaxListedNameBytes; the store
  // creates no shortcut or catalog that it would leave out.
  EXPECT_TRUE(FitsListing(std::string(kMaxListedNameBytes, 'n')));
  EXPECT_FALSE(FitsListing(std::string(kMaxListedNameBytes + 1, 'n')));
  // The first length is one past the limit, and 300 is above the 255 characters Windows allows in
  // a key name. 10000 is still within the 16383 allowed in a value name, so there the store itself
  // has to refuse.
  for (std::size_t length :
       {kMaxListedNameBytes + 1, std::size_t{300}, std::size_t{10000}}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    EXPECT_FALSE((Shortcut{"/w", name, false}.StoreValue("C:\\x", true)));
    EXPECT_FALSE((Shortcut{"/w", name, true}.StoreValue("C:\\x", false)));
    EXPECT_FALSE((Shortcut{"/" + name, "n", false}.StoreValue("C:\\x", true)));
    EXPECT_FALSE(
        (Shortcut{"/w/" + name + "/v", "n", false}.StoreValue("C:\\x", true)));
    EXPECT_FALSE(CreateCatalog("/w", name));
    EXPECT_FALSE(CreateCatalog("", name + "/"));
    // OpenCatalog creates /w here, which is why the listing below shows /w with nothing in it.
    EXPECT_FALSE(
        WriteShortcutValue(OpenCatalog("/w", true), false, name, "C:\\x"));
    EXPECT_FALSE(OpenCatalog("/w/" + name, true).key);
  }
  EXPECT_EQ(Listing(), "/w\n");
  const std::string longest(kMaxListedNameBytes, 'n');
  EXPECT_TRUE((Shortcut{"/w", longest, false}.StoreValue("C:\\x", true)));
  EXPECT_EQ(Listing(), "/w\n/w: " + longest + "=C:\\x\n");
}

TEST_F(StoreLayoutTest, NamesHoldingANulNameNothing) {
  // The registry reads a name only up to its first NUL: each of these would
  // reach the shortcut or catalog "a" instead.
  Put("/a", "a", "C:\\a");
  const std::string before = Listing();
  // The explicit lengths keep the NUL and what follows it; without them the texts would end there
  // and be plain "a" and "/a".
  const std::string nul("a\0b", 3);
  const std::string nulPath("/a\0b", 4);
  EXPECT_FALSE((Shortcut{"/a", nul, false}.StoreValue("C:\\x", true)));
  std::string value;
  EXPECT_FALSE((Shortcut{"/a", nul, false}.ReadValue(&value)));
  (Shortcut{"/a", nul, false}.Remove());
  EXPECT_FALSE((Shortcut{nulPath, "a", false}.StoreValue("C:\\x", true)));
  EXPECT_FALSE(OpenCatalog(nulPath, true).key);
  EXPECT_FALSE(CreateCatalog("/a", nul));
  EXPECT_FALSE(CreateCatalog(nulPath, "c"));
  // The result of Remove is not checked above; the unchanged listing shows that it did not take
  // the shortcut "a".
  EXPECT_EQ(Listing(), before);
}

TEST_F(StoreLayoutTest, PathsWithAnEmptyNameNameNoCatalog) {
  // The registry reads an empty name between two backslashes as nothing,
  // so /q//r would become the catalog /q/Catalogs holding an "r" key that
  // no listing shows.
  for (const char* path : {"/q//r", "q//r", "//q", "/q/", "//", "/q//"}) {
    SCOPED_TRACE(path);
    // Stored again in each round, so that every path meets the same tree, in which a wrongly
    // accepted one would have something to hit.
    EXPECT_TRUE((Shortcut{"/q/r", "n", false}.StoreValue("C:\\n", true)));
    EXPECT_FALSE(OpenCatalog(path, true).key);
    EXPECT_FALSE(CreateCatalog(path, "c"));
    std::string value;
    EXPECT_FALSE((Shortcut{path, "n", false}.ReadValue(&value)));
    // Remove reports success for a path that names no catalog as well; the listing shows that /q/r
    // kept its "n".
    EXPECT_TRUE((Shortcut{path, "n", false}.Remove()));
    EXPECT_EQ(Listing(), "/q\n/q/r\n/q/r: n=C:\\n\n");
  }
  // Storing trims the outer slashes only; an inner empty name is refused.
  EXPECT_FALSE((Shortcut{"/q//r", "m", false}.StoreValue("C:\\m", true)));
  EXPECT_FALSE((Shortcut{"q//r/", "m", false}.StoreValue("C:\\m", false)));
  EXPECT_EQ(Listing(), "/q\n/q/r\n/q/r: n=C:\\n\n");
}

TEST_F(StoreLayoutTest, ExistingOddNamesAreReadAndDeleted) {
  // Written by other means: value names may hold "\" and "/".
  registry::testing::PutText(KeyOf("odd") + "\\keys", "a\\b", "C:\\ab");
  registry::testing::PutText(KeyOf("odd") + "\\keys", "c/d", "C:\\cd");
  std::string value;
  EXPECT_TRUE((Shortcut{"/odd", "a\\b", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\ab");
  EXPECT_TRUE((Shortcut{"/odd", "c/d", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\cd");
  EXPECT_TRUE((Shortcut{"/odd", "a\\b", false}.Remove()));
  EXPECT_TRUE((Shortcut{"/odd", "c/d", false}.Remove()));
  EXPECT_EQ(Listing(), "/odd\n");
}

TEST_F(StoreLayoutTest, NamesAndValuesAreStoredInTheOemCodePage) {
  // "\xC4" is A-umlaut in code page 1252 and the Cyrillic De in 1251; its
  // OEM forms in 437 and 866:
  struct Page {
    unsigned oem;
    // The byte itself, used in the key path; hex is the same byte as DumpTree prints it.
    char stored;
    const char* hex;
  };
  const Page pages[] = {{437, '\x8E', "8e"}, {866, '\x84', "84"}};
  const Page* page = nullptr;
  for (const Page& p : pages) {
    if (p.oem == platform::OemCodePage()) page = &p;
  }
  if (page == nullptr) GTEST_SKIP() << "OEM page " << platform::OemCodePage();

  Put("/\xC4", "\xC4x", "C:\\\xC4");
  const std::string hex = std::string("\\x") + page->hex;
  // The tree is compared raw, because reading converts back and would not show in which code page
  // the bytes are stored.
  EXPECT_EQ(
      registry::testing::DumpTree(rootKey_ + "\\Catalogs\\" + page->stored),
      "[]\n[keys]\nkeys\\@" + hex + "x type 1 = C:\\x5c" + hex + "\\x00\n");
  std::string value;
  EXPECT_TRUE((Shortcut{"/\xC4", "\xC4X", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\\xC4");
}

TEST_F(StoreLayoutTest, AWriteTheRegistryRefusesIsReported) {
  Put("/w", "kept", "C:\\old");
  const std::string before = Listing();
  {
    // Each write is the first value set since the count was reset.
    registry::testing::FailingRegistry failing(platform::Registry());
    failing.failSetValueAt = 1;
    platform::SetRegistry(&failing);
    EXPECT_FALSE((Shortcut{"/w", "kept", false}.StoreValue("C:\\new", true)));
    failing.setValues = 0;
    EXPECT_FALSE((Shortcut{"/w", "n", false}.StoreValue("C:\\n", false)));
    failing.setValues = 0;
    EXPECT_FALSE(
        WriteShortcutValue(OpenCatalog("/w", true), true, "t", "C:\\t"));
    // One value write was tried since the reset, so the failure came from the registry and not
    // from an earlier check, and the write was not repeated.
    EXPECT_EQ(failing.setValues, 1u);
    // SetRegistry was given a pointer to failing, so the registry has to be put back before the
    // block ends and destroys it.
    platform::SetRegistry(nullptr);
  }
  // A name longer than the registry takes.
  const std::string longName(17000, 'n');
  EXPECT_FALSE((Shortcut{"/w", longName, false}.StoreValue("C:\\n", true)));
  EXPECT_FALSE((Shortcut{"/w", longName, true}.StoreValue("C:\\n", false)));
  EXPECT_EQ(Listing(), before);
}

TEST_F(StoreLayoutTest, TextTheOemPageLacksIsNeitherStoredNorLookedUp) {
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  const std::string lacking = texts->lacking;
  // What a lossy conversion could turn the text into.
  Put("", "a?", "C:\\q");
  Put("/?", "n", "C:\\q");
  Put("/E", "n", "C:\\e");
  const std::string before = Listing();

  EXPECT_FALSE((Shortcut{"", "a" + lacking, false}.StoreValue("C:\\x", true)));
  // The name converts well here; a value that the page cannot hold is refused too.
  EXPECT_FALSE((Shortcut{"", "b", true}.StoreValue("C:\\" + lacking, true)));
  EXPECT_FALSE((Shortcut{"/" + lacking, "n", false}.StoreValue("C:\\x", true)));
  EXPECT_FALSE(CreateCatalog("", lacking));
  EXPECT_FALSE(CreateCatalog("/" + lacking, "c"));
  EXPECT_FALSE(OpenCatalog("/" + lacking, true).key);
  EXPECT_FALSE(
      WriteShortcutValue(OpenCatalog("", true), false, "c", "C:\\" + lacking));

  std::string value;
  EXPECT_FALSE((Shortcut{"", "a" + lacking, false}.ReadValue(&value)));
  EXPECT_FALSE((Shortcut{"/" + lacking, "n", false}.ReadValue(&value)));
  EXPECT_FALSE(
      DeleteShortcutValue(OpenCatalog("", true), false, "a" + lacking));
  // Remove succeeds again, although such a text cannot be a stored name: there is nothing to
  // remove, and the look-alikes stay.
  EXPECT_TRUE((Shortcut{"", "a" + lacking, false}.Remove()));
  EXPECT_TRUE((Shortcut{"/" + lacking, "n", false}.Remove()));
  EXPECT_EQ(Listing(), before);
}

TEST_F(StoreLayoutTest, NamesDifferingInLetterCaseBeyondAsciiAreOneShortcut) {
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  const std::string stored = host::testing::OemBytes(texts->small);
  Put("/w", texts->small, "C:\\old");

  const Shortcut capital{"/w", texts->capital, false};
  // Without overwrite, the small form already stored counts as the same name and blocks this
  // write.
  EXPECT_FALSE(capital.StoreValue("C:\\new", false));
  EXPECT_EQ(Listing(), "/w\n/w: " + stored + "=C:\\old\n");

  // Written to the name as it is stored.
  EXPECT_TRUE(capital.StoreValue("C:\\new", true));
  EXPECT_EQ(Listing(), "/w\n/w: " + stored + "=C:\\new\n");
  std::string value;
  EXPECT_TRUE(capital.ReadValue(&value));
  EXPECT_EQ(value, "C:\\new");

  // The other half is another shortcut.
  EXPECT_TRUE(
      (Shortcut{"/w", texts->capital, true}.StoreValue("C:\\t", false)));
  // Deletes the permanent value through its other spelling; the temporary one, stored under the
  // capital, stays.
  EXPECT_TRUE(capital.Remove());
  EXPECT_EQ(Listing(),
            "/w\n/w: ~" + host::testing::OemBytes(texts->capital) + "=C:\\t\n");
}

TEST_F(StoreLayoutTest, TwoStoredNamesDifferingInLetterCaseStayApart) {
  // Stored by an earlier version, which wrote each as a name of its own.
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  const std::string keys = KeyOf("w") + "\\keys";
  // Written directly, since the store would put the second value under the first name, as the test
  // above shows.
  registry::testing::PutText(keys, host::testing::OemBytes(texts->small),
                             "C:\\s");
  registry::testing::PutText(keys, host::testing::OemBytes(texts->capital),
                             "C:\\c");
  const Shortcut small{"w", texts->small, false};
  const Shortcut capital{"w", texts->capital, false};

  std::string value;
  EXPECT_TRUE(small.ReadValue(&value));
  EXPECT_EQ(value, "C:\\s");
  EXPECT_TRUE(capital.ReadValue(&value));
  EXPECT_EQ(value, "C:\\c");
  // An exact spelling goes before a match in another letter case. Otherwise this write could land
  // on the small form, whose value must still be "C:\s".
  EXPECT_TRUE(capital.StoreValue("C:\\c2", true));
  EXPECT_TRUE(small.ReadValue(&value));
  EXPECT_EQ(value, "C:\\s");
  // The delete must take the exact name too, and leave the capital form with its new value.
  EXPECT_TRUE(DeleteShortcutValue(OpenCatalog("w", true), false, texts->small));
  EXPECT_TRUE(capital.ReadValue(&value));
  EXPECT_EQ(value, "C:\\c2");
  EXPECT_TRUE(
      DeleteShortcutValue(OpenCatalog("w", true), false, texts->capital));
  EXPECT_EQ(Listing(), "/w\n");
}

}  // namespace
}  // namespace tavrin::store
