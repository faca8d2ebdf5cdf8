// Destination resolution, whole-catalog copy, move and delete, and single
// shortcut copy and move.
#include <gtest/gtest.h>

#include <string>

#include "../host/page_bytes.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "store/transfer.h"
#include "store_support.h"

namespace tavrin::store {
namespace {

using registry::testing::DumpTree;
using registry::testing::FailingRegistry;
using registry::testing::KeyExists;
using testing::PageTexts;

// Works on paths alone, without the registry fixture. A destination that ends in "/" or is made of
// ".." alone names the place to put the source in, so its last name is kept; otherwise the last
// component is the new name. A relative destination starts at the source's parent: for "/a/b/c",
// "../" climbs from "/a/b" to "/a" and keeps "c", giving "/a/c", while "y" gives "/a/b/y".
TEST(ResolveDestinationTest, Table) {
  struct Case {
    std::string source, typed;
    bool ok;
    std::string resolved;
  };
  // Climbing as far as the root still keeps the name ("../.." gives "/c"), but one step further
  // means the root itself and drops it ("../../.." gives ""). The same rule makes ".." from "/a"
  // the root, because the parent of "/a" is the root already.
  const Case cases[] = {
      {"/a/b/c", "..", true, "/a/c"},
      {"/a/b/c", "../", true, "/a/c"},
      {"/a/b/c", "../..", true, "/c"},
      {"/a/b/c", "../../", true, "/c"},
      {"/a/b/c", "../../..", true, ""},
      {"/a/b/c", "/x/", true, "/x/c"},
      {"/a/b/c", "/x", true, "/x"},
      {"/a/b/c", "y", true, "/a/b/y"},
      {"/a/b/c", "y/", true, "/a/b/y/c"},
      {"/a/b/c", "y/z", true, "/a/b/y/z"},
      {"/a/b/c", "/", true, "/c"},
      {"/a", "..", true, ""},
      {"/a", "/", true, "/a"},
      {"", "x", true, "/x"},
      // The root spelt "" is the root spelt "/".
      {"", "a/b/../", true, "/a"},
      {"", "..", true, ""},
      {"/a/b/c", "", false, ""},
      // ".." inside a longer destination climbs but does not keep the name.
      {"/a/b/c", "../x", true, "/a/x"},
      {"/a/b/c", "x/..", true, "/a/b"},
      {"/a/b/c", "/x/../y", true, "/y"},
      // Only a whole ".." component climbs: a name that ends in two dots is
      // a name.
      {"/a/b/c", "/x/y../z", true, "/x/y../z"},
      {"/a/b/c", "/x/.../z", true, "/x/.../z"},
      {"/a/b/c", "/x/a../", true, "/x/a../c"},
      {"/a/b/c", "/x/a../../y", true, "/x/y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " to " + c.typed);
    // The marker gives the string a known content before the call. After a refusal only the return
    // value is checked, so callers must not count on what the output then holds.
    std::string resolved = "untouched";
    EXPECT_EQ(ResolveDestination(c.source, c.typed, &resolved), c.ok);
    if (c.ok) {
      EXPECT_EQ(resolved, c.resolved);
    }
  }
}

TEST(ResolveDestinationTest, BothSpellingsOfTheSourceResolveAlike) {
  // The store's paths may omit the leading "/"; each source is tried as
  // written and with it.
  struct Case {
    std::string source, typed, resolved;
  };
  // A source without "/" has the root as its parent, so "a" to "y" is "/y" and "a" to ".." climbs
  // above the root to "". The results carry the leading "/" whichever way the source was spelt.
  const Case cases[] = {
      {"a", "b/", "/b/a"},
      {"a", "a/", "/a/a"},
      {"a", "..", ""},
      {"a", "/x/", "/x/a"},
      {"a", "y", "/y"},
      {"a/b/c", "..", "/a/c"},
      {"a/b/c", "y/", "/a/b/y/c"},
      {"a/b/c", "../..", "/c"},
      {"a/b", "/x/", "/x/b"},
  };
  for (const Case& c : cases) {
    for (const std::string& source : {c.source, "/" + c.source}) {
      SCOPED_TRACE(source + " to " + c.typed);
      std::string resolved;
      EXPECT_TRUE(ResolveDestination(source, c.typed, &resolved));
      EXPECT_EQ(resolved, c.resolved);
    }
  }
}

// Builds trees through the store and compares them through Listing or DumpTree, which read the
// registry layer directly. Listing shows catalogs and shortcuts; DumpTree is used where the raw
// tree must stay as it was.
class TransferTest : public testing::StoreTest {
 protected:
  // /a/b/c holding s, a temporary t and a sub-catalog d holding u; /a holds
  // r.
  void MakeTree() {
    Put("/a/b/c", "s", "C:\\s");
    Put("/a/b/c", "t", "C:\\t", true);
    Put("/a/b/c/d", "u", "C:\\u");
    Put("/a", "r", "C:\\r");
  }
  // The pointer passed on here is not null, so an empty text reaches TransferCatalog as an empty
  // destination. A null pointer means something else: with the move flag set it deletes the
  // source.
  bool Move(const std::string& source, const std::string& typed) {
    return TransferCatalog(source, &typed, true);
  }
  bool Copy(const std::string& source, const std::string& typed) {
    return TransferCatalog(source, &typed, false);
  }
};

// The catalogs above the source stay behind even when the move empties them: /a/b is still listed
// after its only sub-catalog has left. Missing catalogs on the way to the destination, such as /x
// for "/x/", are created.
TEST_F(TransferTest, MovingACatalogFollowsTheTypedDestination) {
  struct Case {
    std::string typed;
    std::string listing;
  };
  // The listings are sorted by byte, and "/" comes before ":", so "/a/c/d: u" stands before "/a/c:
  // s" and the shortcuts of /a come after its sub-catalogs. "~" sorts after the letters, which
  // puts temporary shortcuts last within a catalog.
  const Case cases[] = {
      {"..",
       "/a\n/a/b\n/a/c\n/a/c/d\n/a/c/d: u=C:\\u\n/a/c: s=C:\\s\n"
       "/a/c: ~t=C:\\t\n/a: r=C:\\r\n"},
      {"../..",
       "/a\n/a/b\n/a: r=C:\\r\n/c\n/c/d\n/c/d: u=C:\\u\n"
       "/c: s=C:\\s\n/c: ~t=C:\\t\n"},
      {"/x/",
       "/a\n/a/b\n/a: r=C:\\r\n/x\n/x/c\n/x/c/d\n/x/c/d: u=C:\\u\n"
       "/x/c: s=C:\\s\n/x/c: ~t=C:\\t\n"},
      {"y",
       "/a\n/a/b\n/a/b/y\n/a/b/y/d\n/a/b/y/d: u=C:\\u\n"
       "/a/b/y: s=C:\\s\n/a/b/y: ~t=C:\\t\n/a: r=C:\\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one scratch key, so whatever the previous case moved has to go first.
    // Without this, leftovers such as /a/c would show up in the next listing.
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    MakeTree();
    EXPECT_TRUE(Move("/a/b/c", c.typed));
    EXPECT_EQ(Listing(), c.listing);
  }
}

// On a clash the moved shortcut wins: s ends as C:\s, not C:\old. What the source does not hold,
// here keep, stays, and sub-catalogs and temporary shortcuts come along.
TEST_F(TransferTest, MovingOntoAnExistingCatalogMerges) {
  MakeTree();
  Put("/x", "s", "C:\\old");
  Put("/x", "keep", "C:\\keep");
  EXPECT_TRUE(Move("/a/b/c", "/x"));
  EXPECT_EQ(Listing(),
            "/a\n/a/b\n/a: r=C:\\r\n/x\n/x/d\n/x/d: u=C:\\u\n"
            "/x: keep=C:\\keep\n/x: s=C:\\s\n/x: ~t=C:\\t\n");
}

// ".." from "/a" resolves to the root without keeping the name, so no new catalog appears: r lands
// in the root beside top, and b becomes a catalog of the root.
TEST_F(TransferTest, MovingAboveTheRootMergesIntoTheRoot) {
  MakeTree();
  Put("", "top", "C:\\top");
  EXPECT_TRUE(Move("/a", ".."));
  EXPECT_EQ(Listing(),
            "/: r=C:\\r\n/: top=C:\\top\n/b\n/b/c\n/b/c/d\n/b/c/d: u=C:\\u\n"
            "/b/c: s=C:\\s\n/b/c: ~t=C:\\t\n");
}

TEST_F(TransferTest, CopyingKeepsTheSource) {
  MakeTree();
  const std::string before = Listing();
  EXPECT_TRUE(Copy("/a/b/c", "/x/"));
  // The new lines can simply be appended because "/x" sorts after everything under "/a". The rest
  // of the listing being equal to before shows that the source is untouched.
  EXPECT_EQ(Listing(), before +
                           "/x\n/x/c\n/x/c/d\n/x/c/d: u=C:\\u\n/x/c: s=C:\\s\n"
                           "/x/c: ~t=C:\\t\n");
}

// An empty destination must not be taken for the null one, which would delete the catalog. Both
// the move and the copy are refused before anything in the tree changes.
TEST_F(TransferTest, AnEmptyDestinationFails) {
  MakeTree();
  const std::string before = registry::testing::DumpTree(rootKey_);
  EXPECT_FALSE(Move("/a/b/c", ""));
  EXPECT_FALSE(Copy("/a/b/c", ""));
  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
}

// The whole subtree goes, with c, d and the temporary shortcut, while the parent /a and its own
// shortcut r stay.
TEST_F(TransferTest, NoDestinationDeletesTheWholeCatalog) {
  MakeTree();
  EXPECT_TRUE(TransferCatalog("/a/b", nullptr, true));
  EXPECT_EQ(Listing(), "/a\n/a: r=C:\\r\n");
}

// The settings are values of the same key that holds the root catalog's subkeys, so deleting the
// root catalog must clear the subkeys without removing the key or its values.
TEST_F(TransferTest, DeletingTheRootKeepsTheSettings) {
  MakeTree();
  // A temporary shortcut directly in the root gives the root key a tempkeys subkey besides
  // Catalogs, so the deletion has both to clear.
  Put("", "top", "C:\\top", true);
  host::TheSettings().SaveSettings();
  registry::RegistryKey root(platform::CurrentUserKey(), rootKey_);
  const std::uint32_t settingsValues = registry::CountValues(root.Handle());
  // With no settings stored, the comparison of the counts below would hold trivially, so the test
  // stops here in that case.
  ASSERT_GT(settingsValues, 0u);

  // The second pass finds the root already empty, so it also shows that deleting an empty root
  // succeeds and still leaves the settings alone.
  for (const char* path : {"", "/"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(TransferCatalog(path, nullptr, true));
    EXPECT_EQ(Listing(), "");
    // Listing would not show an empty keys, tempkeys or Catalogs subkey, so their removal is
    // checked by count.
    EXPECT_EQ(registry::CountSubKeys(root.Handle()), 0u);
    EXPECT_EQ(registry::CountValues(root.Handle()), settingsValues);
  }
}

TEST_F(TransferTest, CopyOrMoveIntoItselfIsRefused) {
  MakeTree();
  const std::string before = registry::testing::DumpTree(rootKey_);
  struct Case {
    std::string source, typed;
  };
  // The check applies to the resolved path and ignores letter case: "/A/" becomes "/A/a", which
  // lies inside /a, and "a/" becomes "/a/a". "c" resolves to the source itself in the same
  // letters. The root cannot be copied or moved, since each destination tried lies below it.
  const Case cases[] = {
      {"/a", "/a"},    {"/a", "/A/"},       {"/a", "/a/b"},
      {"/a", "a/"},    {"/a/b", "/a/b/c/"}, {"/a/b/c", "/a/b/c/d"},
      {"/a/b/c", "c"}, {"", "/x"},          {"/", "/a"},
  };
  for (const Case& c : cases) {
    for (bool move : {true, false}) {
      SCOPED_TRACE(c.source + " to " + c.typed + (move ? " move" : " copy"));
      EXPECT_FALSE(TransferCatalog(c.source, &c.typed, move));
      EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
    }
  }
}

TEST_F(TransferTest,
       MergingIntoAnAncestorThatWouldOverwriteTheSourceIsRefused) {
  // Merging /a/b into /a would put /a/b/b onto /a/b itself.
  // Merging /m into the root would put /m/m onto /m.
  Put("/a/b", "x", "C:\\x");
  Put("/a/b/b", "y", "C:\\y");
  Put("/m/m", "z", "C:\\z");
  const std::string before = registry::testing::DumpTree(rootKey_);
  // The destination is an ancestor, so the test for a destination inside the source does not catch
  // this. The children have to be looked at: the source /a/b has a child b whose target is the
  // source's own path.
  EXPECT_FALSE(Move("/a/b", "/a"));
  EXPECT_FALSE(Move("/m", ".."));
  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);

  // Without such a sub-catalog the merge goes ahead.
  Put("/p/q", "x", "C:\\x");
  Put("/p/q/z", "y", "C:\\y");
  EXPECT_TRUE(Move("/p/q", "/p"));
  // The trees under /a and /m from the refused moves are still stored and sort before /p, so the
  // comparison starts at the line of /p. The catalog q is gone and its child z now hangs directly
  // below /p.
  EXPECT_EQ(Listing().substr(Listing().find("/p\n")),
            "/p\n/p/z\n/p/z: y=C:\\y\n/p: x=C:\\x\n");
}

TEST_F(TransferTest, PathsNamingNoCatalogAreRefused) {
  // A "\\" or an empty name between slashes would reach other keys.
  MakeTree();
  const std::string before = registry::testing::DumpTree(rootKey_);
  struct Case {
    std::string source, typed;
  };
  // The first three cases have a bad destination, absolute or relative, and the last two a bad
  // source. /a/b and /a/b/c exist, so the destination cases fail because of the spelling and not
  // for want of a source.
  const Case cases[] = {
      {"/a/b/c", "/x\\y"}, {"/a/b/c", "/x//y"}, {"/a/b/c", "x//y/"},
      {"/a//b", "/x"},     {"/a/b\\c", "/x"},
  };
  for (const Case& c : cases) {
    for (bool move : {true, false}) {
      SCOPED_TRACE(c.source + " to " + c.typed + (move ? " move" : " copy"));
      EXPECT_FALSE(TransferCatalog(c.source, &c.typed, move));
      EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
    }
  }
  // Deleting checks the source path too. "/a/b/" ends in an empty name and is refused although
  // /a/b exists; unlike in a destination, the trailing "/" has no meaning here.
  for (const char* source : {"/a//b", "/a/b/"}) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(TransferCatalog(source, nullptr, true));
    EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
  }
}

TEST_F(TransferTest, NonAsciiNamesMoveWithTheirCatalog) {
  // Letters of the upper half of the ANSI page that the OEM page holds too
  // (Cyrillic in 1251).
  const std::string catalog = "/\xC4\xE0";
  Put(catalog + "/\xD1", "\xD1\xE0", "C:\\\xC4");
  EXPECT_TRUE(Move(catalog, "/x/"));
  std::string value;
  // Read through the store because it takes ANSI text, as the names were given. The value must
  // come back in the same ANSI bytes after the catalog's keys were copied under the new parent.
  EXPECT_TRUE((
      Shortcut{"/x" + catalog + "/\xD1", "\xD1\xE0", false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\\xC4");
  // The key path is built from the OEM bytes, the form in which names are stored, so this looks
  // for the key the catalog had before the move.
  EXPECT_FALSE(registry::testing::KeyExists(
      CatalogKeyPath(host::testing::OemBytes(catalog))));
  // The destination lies in the moved catalog's own sub-catalog. The refusal shows that the check
  // for a copy into itself also works for names beyond ASCII.
  const std::string into = "/x" + catalog + "/\xD1/";
  EXPECT_FALSE(TransferCatalog("/x" + catalog, &into, true));
}

TEST_F(TransferTest, CopyingAShortcutFollowsTheTypedDestination) {
  struct Case {
    std::string typed;
    std::string catalog, name;
  };
  // What precedes the last "/" is the destination catalog, resolved against the parent of the
  // source's catalog: from /a/b, "c/m" gives /a/c. With no "/" at all the shortcut goes to the
  // root, and an empty name after the last "/" keeps the old one, so "" means n in the root.
  const Case cases[] = {
      {"/x/m", "/x", "m"},  {"/x/", "/x", "n"}, {"m", "", "m"},
      {"c/m", "/a/c", "m"}, {"", "", "n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put("/a/b", "n", "C:\\n", true);
    Shortcut copied;
    EXPECT_TRUE(CopyShortcut(&copied, Shortcut{"/a/b", "n", true}, c.typed));
    EXPECT_EQ(copied.catalog, c.catalog);
    EXPECT_EQ(copied.name, c.name);
    // The typed text has no way to say temporary; the copy takes it over from the source.
    EXPECT_TRUE(copied.temporary);
    std::string value;
    EXPECT_TRUE((Shortcut{c.catalog, c.name, true}.ReadValue(&value)));
    EXPECT_EQ(value, "C:\\n");
    EXPECT_TRUE((Shortcut{"/a/b", "n", true}.ReadValue(&value)));
  }
}

// The registry ignores letter case, so "m" meets the stored M. A copy does not overwrite, unlike a
// move, and M keeps its letters and its value.
TEST_F(TransferTest, CopyingOntoAnExistingShortcutFailsAndKeepsBoth) {
  Put("/a", "n", "C:\\n");
  Put("/x", "M", "C:\\m");
  Shortcut copied;
  EXPECT_FALSE(CopyShortcut(&copied, Shortcut{"/a", "n", false}, "/x/m"));
  EXPECT_EQ(Listing(), "/a\n/a: n=C:\\n\n/x\n/x: M=C:\\m\n");
}

TEST_F(TransferTest, CopyingAMissingShortcutFails) {
  Shortcut copied;
  EXPECT_FALSE(CopyShortcut(&copied, Shortcut{"/a", "none", false}, "/x/"));
  // The source has to be read before the destination catalog is created; in the other order a
  // failed copy would leave an empty /x behind.
  EXPECT_FALSE(registry::testing::KeyExists(CatalogKeyPath("/x")));
}

// Unlike a copy, a move overwrites the shortcut it meets. The source's catalog stays, though it is
// now empty.
TEST_F(TransferTest, MovingAShortcutReplacesTheDestination) {
  Put("/a", "n", "C:\\n");
  Put("/x", "m", "C:\\m");
  Shortcut moved;
  EXPECT_TRUE(MoveShortcut(&moved, Shortcut{"/a", "n", false}, "/x/m"));
  EXPECT_EQ(moved.catalog, "/x");
  EXPECT_EQ(moved.name, "m");
  EXPECT_EQ(Listing(), "/a\n/x\n/x: m=C:\\n\n");
}

// Here source and destination are one stored value. Writing the destination and then deleting the
// source, as for an ordinary move, would delete the shortcut itself.
TEST_F(TransferTest, RenamingAShortcutToItselfKeepsIt) {
  Put("/a", "n", "C:\\n", true);
  Shortcut moved;
  EXPECT_TRUE(MoveShortcut(&moved, Shortcut{"/a", "n", true}, "/a/n"));
  EXPECT_EQ(Listing(), "/a\n/a: ~n=C:\\n\n");
  // "a" and "/a" are one catalog and n and N one name, so this is recognised as the same shortcut
  // despite the different texts. The null value means that the stored value is kept.
  EXPECT_TRUE(RelocateShortcut(Shortcut{"/a", "n", true},
                               Shortcut{"a", "N", true}, nullptr));
  std::string value;
  EXPECT_TRUE((Shortcut{"/a", "n", true}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\n");
}

// A given value takes the place of the stored one during the move, and is stored unchanged with
// its "|".
TEST_F(TransferTest, RelocateWithAValueStoresThatValue) {
  Put("/a", "n", "C:\\n");
  const std::string value = "D:\\new|E:\\other";
  EXPECT_TRUE(RelocateShortcut(Shortcut{"/a", "n", false},
                               Shortcut{"/b", "m", false}, &value));
  EXPECT_EQ(Listing(), "/a\n/b\n/b: m=D:\\new|E:\\other\n");
}

TEST_F(TransferTest, MovingToARefusedNameKeepsTheSource) {
  Put("/a", "n", "C:\\n");
  const std::string before = Listing();
  Shortcut moved;
  EXPECT_FALSE(MoveShortcut(&moved, Shortcut{"/a", "n", false}, "/x/a\\b"));
  EXPECT_FALSE(MoveShortcut(&moved, Shortcut{"/a", "n", false}, "/x\\y/m"));
  EXPECT_FALSE(MoveShortcut(&moved, Shortcut{"/a", "n", false}, "/x//y/m"));
  // RelocateShortcut gets catalog and name ready made, so nothing splits a typed text for it. A
  // "/" inside the name is therefore refused here instead of naming a sub-catalog.
  EXPECT_FALSE(RelocateShortcut(Shortcut{"/a", "n", false},
                                Shortcut{"/a//b", "n", false}, nullptr));
  EXPECT_FALSE(RelocateShortcut(Shortcut{"/a", "n", false},
                                Shortcut{"/a", "p/q", false}, nullptr));
  // An empty name would be the key's default value.
  const std::string value = "C:\\m";
  EXPECT_FALSE(RelocateShortcut(Shortcut{"/a", "n", false},
                                Shortcut{"/a", "", false}, &value));
  // Besides the source still being there, this shows that no catalog was created on the way to a
  // refused name.
  EXPECT_EQ(Listing(), before);
}

TEST_F(TransferTest, MovingAMissingShortcutCreatesNothing) {
  Shortcut moved;
  EXPECT_FALSE(MoveShortcut(&moved, Shortcut{"/a", "none", false}, "/x/"));
  // The destination /x does not appear. The source's catalog /a does, empty, although the test
  // stored nothing in it.
  EXPECT_EQ(Listing(), "/a\n");
}

TEST_F(TransferTest, MovingOrCopyingAMissingCatalogFailsAndCreatesNothing) {
  MakeTree();
  const std::string before = registry::testing::DumpTree(rootKey_);
  // The sources cover both spellings of a missing catalog in the root, one below an existing
  // catalog, and one whose parent is missing as well. For the last one the parent must not be
  // created either.
  for (const char* source :
       {"/none", "none", "/a/none", "/a/b/c/none/deeper"}) {
    for (bool move : {true, false}) {
      SCOPED_TRACE(std::string(source) + (move ? " move" : " copy"));
      const std::string typed = "/x/";
      EXPECT_FALSE(TransferCatalog(source, &typed, move));
      EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
    }
  }
}

TEST_F(TransferTest, BothSpellingsOfTheSourceTransferAlike) {
  struct Case {
    std::string source, typed;
    bool ok;
    std::string listing;  // after a copy
  };
  const std::string start = "/a\n/a: n=C:\\n\n";
  // "b/" keeps the name and gives /b/a, while "b" renames the copy to /b. The last three resolve
  // to /a/a, /a/z/a and /a/a, all inside the source, so they are refused and the listing stays as
  // it started.
  const Case cases[] = {
      {"a", "b/", true, start + "/b\n/b/a\n/b/a: n=C:\\n\n"},
      {"a", "b", true, start + "/b\n/b: n=C:\\n\n"},
      {"a", "a/", false, start},
      {"a", "a/z/", false, start},
      {"a", "/a/", false, start},
  };
  for (const Case& c : cases) {
    for (const std::string& source : {c.source, "/" + c.source}) {
      SCOPED_TRACE(source + " to " + c.typed);
      registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
      Put("/a", "n", "C:\\n");
      EXPECT_EQ(Copy(source, c.typed), c.ok);
      EXPECT_EQ(Listing(), c.listing);
    }
  }
}

TEST_F(TransferTest, ShortcutsOfBothSpellingsOfACatalogCopyAlike) {
  struct Case {
    std::string catalog, typed, copiedTo;
  };
  // The part before the name resolves as it would for the catalog: "../" from a/b climbs to the
  // root and keeps b, giving /b, whereas from a it climbs above the root and gives the root
  // itself.
  const Case cases[] = {
      {"a", "../m", ""},
      {"a", "b/m", "/b"},
      {"a/b", "../m", "/b"},
      {"a/b", "c/m", "/a/c"},
  };
  for (const Case& c : cases) {
    for (const std::string& catalog : {c.catalog, "/" + c.catalog}) {
      SCOPED_TRACE(catalog + " to " + c.typed);
      registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
      Put(catalog, "n", "C:\\n");
      Shortcut copied;
      EXPECT_TRUE(
          CopyShortcut(&copied, Shortcut{catalog, "n", false}, c.typed));
      EXPECT_EQ(copied.catalog, c.copiedTo);
      std::string value;
      EXPECT_TRUE((Shortcut{c.copiedTo, "m", false}.ReadValue(&value)));
      EXPECT_EQ(value, "C:\\n");
    }
  }
}

// The source may be removed only once the destination is stored, so each failure must leave both
// shortcuts as they were. /x/m is a destination that already exists; its old value must survive as
// well.
TEST_F(TransferTest, AShortcutWhoseDestinationIsNotWrittenStaysWhereItWas) {
  Put("/a", "n", "C:\\n");
  Put("/x", "m", "C:\\m");
  const std::string before = Listing();
  const Shortcut source{"/a", "n", false};
  const std::string value = "C:\\given";
  Shortcut moved;

  // A name longer than the registry takes.
  const std::string longName(17000, 'l');
  EXPECT_FALSE(MoveShortcut(&moved, source, "/x/" + longName));
  EXPECT_FALSE(
      RelocateShortcut(source, Shortcut{"/x", longName, false}, &value));
  EXPECT_FALSE(CopyShortcut(&moved, source, "/x/" + longName));
  EXPECT_EQ(Listing(), before);

  // The registry refuses the write (the store is held past the wait).
  registry::testing::FailingRegistry failing(platform::Registry());
  // The wrapper counts the values set and refuses the one with this number. The count is put back
  // to 0 before each further call so that its first write fails too.
  failing.failSetValueAt = 1;
  platform::SetRegistry(&failing);
  EXPECT_FALSE(MoveShortcut(&moved, source, "/x/m"));
  failing.setValues = 0;
  EXPECT_FALSE(MoveShortcut(&moved, source, "/x/"));
  failing.setValues = 0;
  EXPECT_FALSE(RelocateShortcut(source, Shortcut{"/a", "r", false}, &value));
  failing.setValues = 0;
  EXPECT_FALSE(CopyShortcut(&moved, source, "/x/c"));
  // The wrapper is taken out before Listing reads the tree, and before the local object it refers
  // to goes out of scope.
  platform::SetRegistry(nullptr);
  EXPECT_EQ(Listing(), before);
}

TEST_F(TransferTest, RenamingAShortcutToItsNameInOtherLettersTakesThem) {
  // small and capital are two names to the registry, one to the host: the
  // new spelling is written beside the old one.
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  Put("/a", texts->small, "C:\\n");
  Shortcut moved;
  EXPECT_TRUE(MoveShortcut(&moved, Shortcut{"/a", texts->small, false},
                           "/a/" + texts->capital));
  // Only the new spelling may remain. The registry holds the two as separate values, so the old
  // one needs a delete of its own. Listing shows names as stored, hence the OEM bytes.
  EXPECT_EQ(Listing(),
            "/a\n/a: " + host::testing::OemBytes(texts->capital) + "=C:\\n\n");
  // Back to the small letters, with the catalog spelt "a" and "/a/". Both must count as the same
  // catalog for this to be seen as a respelling.
  EXPECT_TRUE(RelocateShortcut(Shortcut{"a", texts->capital, false},
                               Shortcut{"/a/", texts->small, false}, nullptr));
  EXPECT_EQ(Listing(),
            "/a\n/a: " + host::testing::OemBytes(texts->small) + "=C:\\n\n");
  const std::string value = "C:\\v";
  EXPECT_TRUE(RelocateShortcut(Shortcut{"/a", texts->small, false},
                               Shortcut{"/a", texts->capital, false}, &value));
  EXPECT_EQ(Listing(),
            "/a\n/a: " + host::testing::OemBytes(texts->capital) + "=C:\\v\n");
}

TEST_F(TransferTest, MovingOntoANameTheRegistryFoldsIntoTheSourceKeepsIt) {
  // The registry takes both names for the source, so removing the source
  // after the write would remove what was written.
  const PageTexts* texts = testing::TextsOfThisPage();
  if (texts == nullptr)
    GTEST_SKIP() << "ANSI page " << platform::AnsiCodePage();
  Put("/a", texts->aliasA, "C:\\n");
  Shortcut moved;
  EXPECT_TRUE(MoveShortcut(&moved, Shortcut{"/a", texts->aliasA, false},
                           "/a/" + texts->aliasB));
  std::string value;
  EXPECT_TRUE((Shortcut{"/a", texts->aliasB, false}.ReadValue(&value)));
  EXPECT_EQ(value, "C:\\n");
  // Both names reach the same value, so one shortcut is counted, not two. Two would mean that the
  // registry kept the names apart and the case was not tested.
  EXPECT_EQ(CountPermanentShortcuts(OpenCatalog("/a", true)), 1u);
}

TEST_F(TransferTest, RenamingAShortcutInOtherLetterCaseRespellsIt) {
  // The registry takes a and A for one name and keeps the letters a value
  // was created with, so the rename must not merely write the value again.
  const std::string atLimit(kMaxListedNameBytes, 'l');
  const std::string atLimitCapital(kMaxListedNameBytes, 'L');
  struct Case {
    std::string from, to;
    bool temporary;
    bool withValue;  // RelocateShortcut with a new value, else MoveShortcut
    std::string listing;
  };
  // The last pair is already as long as a listed name may be. Appending a suffix such as "~1" to
  // it would pass the limit, and the respelling must still succeed.
  const Case cases[] = {
      {"a", "A", false, false, "/w\n/w: A=C:\\n\n/w: b=C:\\b\n"},
      {"docs", "Docs", true, false, "/w\n/w: b=C:\\b\n/w: ~Docs=C:\\n\n"},
      {"Docs", "dOCS", false, true, "/w\n/w: b=C:\\b\n/w: dOCS=C:\\v\n"},
      {atLimit, atLimitCapital, false, false,
       "/w\n/w: " + atLimitCapital + "=C:\\n\n/w: b=C:\\b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.substr(0, 8) + " to " + c.to.substr(0, 8));
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put("/w", c.from, "C:\\n", c.temporary);
    Put("/w", "b", "C:\\b");
    const Shortcut source{"/w", c.from, c.temporary};
    const std::string value = "C:\\v";
    Shortcut moved;
    // The relocation spells the catalog "w" where the source has "/w", so a respelling is also
    // recognised across the two spellings of a catalog.
    EXPECT_TRUE(
        c.withValue
            ? RelocateShortcut(source, Shortcut{"w", c.to, c.temporary}, &value)
            : MoveShortcut(&moved, source, "/w/" + c.to));
    EXPECT_EQ(Listing(), c.listing);
  }
}

// Transitional names are the new name with "~" and a number. Both A~1 and a~2 are taken, the
// second in other letters, which are the same name to the registry; using either would overwrite
// that shortcut.
TEST_F(TransferTest, RespellingAShortcutLeavesOtherShortcutsAlone) {
  // Names that the transitional value could take are already in use.
  Put("/w", "a", "C:\\n");
  Put("/w", "A~1", "C:\\one");
  Put("/w", "a~2", "C:\\two");
  Shortcut moved;
  EXPECT_TRUE(MoveShortcut(&moved, Shortcut{"/w", "a", false}, "/w/A"));
  EXPECT_EQ(Listing(), "/w\n/w: A=C:\\n\n/w: A~1=C:\\one\n/w: a~2=C:\\two\n");
}

TEST_F(TransferTest, ASourceNamedInOtherLettersIsRespeltAllTheSame) {
  // The source is named as the user typed it, not as it is stored.
  Put("/w", "a", "C:\\n");
  Put("/work/sub", "u", "C:\\u");
  // Source and destination are equal as texts, but the value is stored as a. The respelling must
  // be decided by the stored letters, or this call would change nothing.
  EXPECT_TRUE(RelocateShortcut(Shortcut{"/w", "A", false},
                               Shortcut{"/w", "A", false}, nullptr));
  EXPECT_TRUE(Move("/WORK", "WORK"));
  EXPECT_EQ(Listing(),
            "/WORK\n/WORK/sub\n/WORK/sub: u=C:\\u\n/w\n/w: A=C:\\n\n");
}

// The order of a full respelling is: write A~1, delete a, write A, delete A~1. The value is thus
// stored under some name throughout. If the second step or the third fails, the old state is
// restored.
TEST_F(TransferTest, ARespellingThatFailsKeepsTheOldNameAndValue) {
  // Each write and delete of the respelling fails in turn.
  const std::string before = "/w\n/w: a=C:\\n\n";
  const std::string value = "C:\\v";
  // Step 1 fails the write of A~1 or the delete of a, and step 2 the write of A or the delete of
  // A~1. Step 3 is not reached in a run that otherwise succeeds, so there the rename must
  // complete.
  for (int step = 1; step <= 3; ++step) {
    for (bool failWrite : {true, false}) {
      SCOPED_TRACE((failWrite ? "write " : "delete ") + std::to_string(step));
      registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
      Put("/w", "a", "C:\\n");
      registry::testing::FailingRegistry failing(platform::Registry());
      (failWrite ? failing.failSetValueAt : failing.failDeleteValueAt) = step;
      platform::SetRegistry(&failing);
      const bool done = RelocateShortcut(Shortcut{"/w", "a", false},
                                         Shortcut{"/w", "A", false}, &value);
      platform::SetRegistry(nullptr);
      // The transitional value is deleted once the rename is done; failing
      // that leaves it besides. A third write (putting the old name back)
      // only follows a failed second one.
      if (!failWrite && step == 2) {
        EXPECT_TRUE(done);
        EXPECT_EQ(Listing(), "/w\n/w: A=C:\\v\n/w: A~1=C:\\v\n");
      } else if (step == 3) {
        EXPECT_TRUE(done);
        EXPECT_EQ(Listing(), "/w\n/w: A=C:\\v\n");
      } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(Listing(), before);
      }
    }
  }
}

TEST_F(TransferTest, ARespellingStoppedAtAnyMomentKeepsTheValue) {
  // The process stops after each number of changes in turn: the value is
  // still stored under the old, a transitional or the new name.
  for (std::uint32_t allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put("/w", "a", "C:\\n");
    registry::testing::FailingRegistry failing(platform::Registry());
    failing.changesAllowed = allowed;
    platform::SetRegistry(&failing);
    const std::string value = "C:\\v";
    bool done = false;
    // A stopped registry may surface as an exception from the relocation. It is caught so that the
    // wrapper is taken out again and the tree can still be examined.
    try {
      done = RelocateShortcut(Shortcut{"/w", "a", false},
                              Shortcut{"/w", "A", false}, &value);
    } catch (const registry::RegistryError&) {
    }
    platform::SetRegistry(nullptr);
    const std::string listing = Listing();
    // The old name must still have the old value, or some name the new one. The second search
    // leaves the name out because the new value may sit under the transitional name.
    EXPECT_TRUE(listing.find(": a=C:\\n\n") != std::string::npos ||
                listing.find("=C:\\v\n") != std::string::npos)
        << listing;
    if (failing.changes < allowed) {
      EXPECT_TRUE(done);
      EXPECT_EQ(listing, "/w\n/w: A=C:\\v\n");
      break;
    }
  }
}

// A move onto the same path is allowed when the stored letters differ from the new ones. The
// catalog other is an uninvolved neighbour that must come through unchanged.
TEST_F(TransferTest, MovingACatalogOntoItsNameInOtherLettersRespellsIt) {
  struct Case {
    std::string source, typed, listing;
  };
  // Capitals sort before small letters, so /Work stands before /other and /work after it. The
  // third case respells a sub-catalog, whose parent must keep its own letters.
  const Case cases[] = {
      {"/work", "Work",
       "/Work\n/Work/sub\n/Work/sub: u=C:\\u\n/Work: n=C:\\n\n"
       "/Work: ~t=C:\\t\n/other\n"},
      {"work", "/WORK",
       "/WORK\n/WORK/sub\n/WORK/sub: u=C:\\u\n/WORK: n=C:\\n\n"
       "/WORK: ~t=C:\\t\n/other\n"},
      {"/work/sub", "SUB",
       "/other\n/work\n/work/SUB\n/work/SUB: u=C:\\u\n/work: n=C:\\n\n"
       "/work: ~t=C:\\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " to " + c.typed);
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put("/work", "n", "C:\\n");
    Put("/work", "t", "C:\\t", true);
    Put("/work/sub", "u", "C:\\u");
    ASSERT_TRUE(CreateCatalog("", "other"));
    EXPECT_TRUE(Move(c.source, c.typed));
    EXPECT_EQ(Listing(), c.listing);
  }
  // A copy onto itself stays refused, as does a move onto the same letters.
  const std::string before = registry::testing::DumpTree(rootKey_);
  EXPECT_FALSE(Copy("/other", "OTHER"));
  // The stored name already has these letters, so nothing would change and the move is refused.
  // RelocateShortcut differs: moving a shortcut onto its own name succeeds.
  EXPECT_FALSE(Move("/other", "other"));
  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
}

TEST_F(TransferTest, ACatalogRespellingThatFailsOrStopsKeepsTheCatalog) {
  // Every change of the respelling fails in turn, and the process stops
  // after every number of changes in turn: a whole copy of the catalog is
  // left, under its old name whenever the respelling reported failure.
  const auto make = [this] {
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put("/work", "n", "C:\\n");
    Put("/work/sub", "u", "C:\\u");
  };
  // Both the catalog's own shortcut and the one in its sub-catalog must be present, so a copy that
  // was cut off halfway does not pass.
  const auto whole = [](const std::string& listing, const std::string& name) {
    return listing.find("/" + name + "/sub: u=C:\\u\n") != std::string::npos &&
           listing.find("/" + name + ": n=C:\\n\n") != std::string::npos;
  };
  make();
  const std::string before = Listing();
  // Kind 0 refuses the creation of a key, kind 1 the setting of a value and kind 2 the deletion of
  // a key. Numbers beyond the changes a respelling makes are not reached, and those runs simply
  // succeed.
  for (int kind = 0; kind < 3; ++kind) {
    for (std::uint32_t at = 1; at <= 12; ++at) {
      SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(at));
      make();
      registry::testing::FailingRegistry failing(platform::Registry());
      (kind == 0   ? failing.failCreateAt
       : kind == 1 ? failing.failSetValueAt
                   : failing.failDeleteKeyAt) = at;
      platform::SetRegistry(&failing);
      const bool done = Move("/work", "Work");
      platform::SetRegistry(nullptr);
      const std::string listing = Listing();
      if (done) {
        // Only the new name is checked here, not the whole listing, because a failed clean-up may
        // leave a transitional copy beside a finished rename.
        EXPECT_TRUE(whole(listing, "Work")) << listing;
      } else {
        EXPECT_EQ(listing, before);
      }
    }
  }
  for (std::uint32_t allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    make();
    registry::testing::FailingRegistry failing(platform::Registry());
    failing.changesAllowed = allowed;
    platform::SetRegistry(&failing);
    const bool done = Move("/work", "Work");
    platform::SetRegistry(nullptr);
    const std::string listing = Listing();
    // Work~1 is the transitional catalog. Which of the three is whole depends on where the run
    // stopped, but a complete copy must exist before the one it replaces is taken apart.
    EXPECT_TRUE(whole(listing, "work") || whole(listing, "Work~1") ||
                whole(listing, "Work"))
        << listing;
    if (failing.changes < allowed) {
      EXPECT_TRUE(done);
      EXPECT_EQ(listing,
                "/Work\n/Work/sub\n/Work/sub: u=C:\\u\n"
                "/Work: n=C:\\n\n");
      break;
    }
  }
}

TEST_F(TransferTest, NamesTooLongToBeListedAreNeverGiven) {
  Put("/a", "n", "C:\\n");
  Put("/x", "m", "C:\\m");
  const std::string before = registry::testing::DumpTree(rootKey_);
  const Shortcut source{"/a", "n", false};
  const std::string value = "C:\\v";
  // Just past the limit, and then far past it. The too long name is tried as a shortcut, as a
  // destination catalog, and as a component in the middle of a path.
  for (std::size_t length :
       {kMaxListedNameBytes + 1, std::size_t{300}, std::size_t{10000}}) {
    const std::string name(length, 'q');
    SCOPED_TRACE(length);
    Shortcut to;
    EXPECT_FALSE(CopyShortcut(&to, source, "/x/" + name));
    EXPECT_FALSE(MoveShortcut(&to, source, "/x/" + name));
    EXPECT_FALSE(MoveShortcut(&to, source, "/" + name + "/m"));
    EXPECT_FALSE(CopyShortcut(&to, source, name + "/"));
    EXPECT_FALSE(RelocateShortcut(source, Shortcut{"/a", name, false}, &value));
    EXPECT_FALSE(
        RelocateShortcut(source, Shortcut{"/a/" + name, "n", false}, &value));
    EXPECT_FALSE(Move("/x", name));
    EXPECT_FALSE(Copy("/x", "/" + name + "/"));
    EXPECT_FALSE(Copy("/x", "/y/" + name + "/z"));
    // The raw tree is compared, so a destination catalog created before the refusal, such as /y,
    // would be noticed even if it were empty.
    EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
  }
  // The longest name that is listed is given. (The registry takes shorter
  // key names than that, so catalogs stay shorter still.)
  const std::string longest(kMaxListedNameBytes, 'q');
  Shortcut to;
  // The copy comes first because the relocation after it renames the source away. The copy
  // therefore carries the old value C:\n and the relocated shortcut the given C:\v.
  EXPECT_TRUE(CopyShortcut(&to, source, "/x/" + longest));
  EXPECT_TRUE(RelocateShortcut(source, Shortcut{"/a", longest, false}, &value));
  EXPECT_EQ(Listing(), "/a\n/a: " + longest + "=C:\\v\n/x\n/x: m=C:\\m\n/x: " +
                           longest + "=C:\\n\n");
}

}  // namespace
}  // namespace tavrin::store
