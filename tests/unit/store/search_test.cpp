// Name, target and catalog searches over a small store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../host/page_bytes.h"
#include "../platform/fixture_folder.h"
#include "../platform/memory_file_system.h"
#include "platform/directory_listing.h"
#include "platform/file_system.h"
#include "platform/working_directory.h"
#include "store/search.h"
#include "store_support.h"

namespace tavrin::store {
namespace {

using registry::testing::DumpTree;
using registry::testing::KeyExists;

// Runs the store's searches over small trees filled with Put and compares the lists they return,
// written out by Entries as "catalog|name" with "~" before a temporary name. FindShortcuts adds to
// the list it is given, so a test clears the list before reusing it for an independent search.
// Where the order of results is not under test, Sorted brings both sides into one order. Several
// tests dump the registry tree before and after searching, or look for keys, because a search must
// leave no trace. The last groups put a registry in front of the real one that lists a damaged
// name.
class SearchTest : public testing::StoreTest {
 protected:
  // The list is taken by value, so the caller's order is kept. Plain byte order decides:
  // "|Downloads" stands before "|doc", and "/a/docs|k4" before "/a|k1" because "/" is less than
  // "|". Expected lists must be written in that order.
  static std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
  }
};

TEST_F(SearchTest, MatchNameIsAPrefixMatchWithTheHostsMaskRules) {
  struct Case {
    std::string name, mask;
    bool prefix, matches;
  };
  const Case cases[] = {
      {"doc", "do", true, true},       {"Downloads", "do", true, true},
      {"undo", "do", true, false},     {"dogs x", "d*s", true, true},
      {"dogs x", "d*s", false, false}, {"ds", "d*s", false, true},
      {"dax", "d?x", false, true},     {"dbx", "d[ab]x", false, true},
      {"dcx", "d[ab]x", false, false}, {"anything", "", true, true},
      {"", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " ~ " + c.mask + (c.prefix ? "*" : ""));
    EXPECT_EQ(MatchName(c.name, c.mask, c.prefix), c.matches);
  }
}

TEST_F(SearchTest, FindShortcutsMatchesNamesByPrefix) {
  for (const char* name : {"doc", "docs", "Downloads", "undo", "dogs x"}) {
    Put("", name, "C:\\x");
  }
  ShortcutList found;
  FindShortcuts("", "do", &found, false);
  EXPECT_EQ(
      Sorted(Entries(found)),
      (std::vector<std::string>{"|Downloads", "|doc", "|docs", "|dogs x"}));
  found.clear();
  FindShortcuts("", "d*s", &found, false);
  EXPECT_EQ(Sorted(Entries(found)),
            (std::vector<std::string>{"|Downloads", "|docs", "|dogs x"}));
}

TEST_F(SearchTest, FindShortcutsWalksDepthFirst) {
  Put("", "p1", "C:\\1");
  Put("", "p2", "C:\\2", true);
  Put("/s", "p3", "C:\\3");
  Put("/s", "p4", "C:\\4", true);
  Put("/s/t", "p5", "C:\\5");
  Put("/s/t", "q", "C:\\q");
  ShortcutList found;
  FindShortcuts("", "p", &found, true);
  EXPECT_EQ(Entries(found), (std::vector<std::string>{"|p1", "|~p2", "/s|p3",
                                                      "/s|~p4", "/s/t|p5"}));
  found.clear();
  FindShortcuts("/s", "p", &found, true);
  EXPECT_EQ(Entries(found),
            (std::vector<std::string>{"/s|p3", "/s|~p4", "/s/t|p5"}));
  found.clear();
  FindShortcuts("/s", "p", &found, false);
  EXPECT_EQ(Entries(found), (std::vector<std::string>{"/s|p3", "/s|~p4"}));
}

TEST_F(SearchTest, AnExistingPathTypedAsANameComesFirst) {
  const char* fixtures = std::getenv("TAVRIN_FIXTURE_ROOT");
  std::string directory = std::string("Z:") + (fixtures ? fixtures : "/tmp");
  std::replace(directory.begin(), directory.end(), '/', '\\');
  Put("", "Z", "C:\\z");
  Put("/c", "Zeta", "C:\\zeta");
  // A stored name that begins with the typed path (written by other means:
  // the store refuses names holding "\\").
  registry::testing::PutText(KeyOf("c") + "\\keys", directory + "-old",
                             "C:\\old");

  ShortcutList found;
  FindShortcuts("", directory, &found, true);
  EXPECT_EQ(Entries(found), (std::vector<std::string>{
                                "|" + directory, "/c|" + directory + "-old"}));
  EXPECT_FALSE(found[0].temporary);

  // Only into an empty result.
  found.assign(1, Shortcut{"/c", "Zeta", false});
  FindShortcuts("", directory, &found, true);
  EXPECT_EQ(Entries(found),
            (std::vector<std::string>{"/c|Zeta", "/c|" + directory + "-old"}));

  found.clear();
  FindShortcuts("", directory + "\\no such folder", &found, true);
  EXPECT_TRUE(found.empty());
}

// Whether a typed name is a path is asked of the listing given, not of the
// disk.
TEST_F(SearchTest, ATypedPathExistsAsTheGivenListingSays) {
  const char* fixtures = std::getenv("TAVRIN_FIXTURE_ROOT");
  std::string onDisk = std::string("Z:") + (fixtures ? fixtures : "/tmp");
  std::replace(onDisk.begin(), onDisk.end(), '/', '\\');
  platform::testing::MemoryFileSystem files;
  files.AddDirectory("C:\\only\\in\\memory");
  ShortcutList found;
  FindShortcuts("", "C:\\only\\in\\memory", &found, true, files);
  EXPECT_EQ(Entries(found),
            (std::vector<std::string>{"|C:\\only\\in\\memory"}));
  EXPECT_TRUE(found[0].typedPath);
  // A folder that is on the disk, but not in the listing given.
  ASSERT_TRUE(
      platform::SystemDirectoryListing().Exists(platform::OemText(onDisk)));
  found.clear();
  FindShortcuts("", onDisk, &found, true, files);
  EXPECT_TRUE(found.empty());
}

// A name typed while the current directory holds a folder of that name, as
// when the active panel shows the folder that holds it.
class TypedPathTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    platform::UseOemFileApis();  // as the host does
    ASSERT_TRUE(folder_.Made());
    folder_.MakeDirectory("docs");
    folder_.MakeDirectory("other");
    ASSERT_TRUE(
        platform::SetWorkingDirectory(platform::OemText(folder_.Windows())));
  }
  void TearDown() override {
    platform::SetWorkingDirectory(saved_);
    SearchTest::TearDown();
  }

  std::string Win(const std::string& relative) const {
    return folder_.Windows() + "\\" + relative;
  }
  // Entries as "catalog|name", with " (path)" after a typed path's.
  static std::vector<std::string> Marked(const ShortcutList& list) {
    std::vector<std::string> out;
    for (const Shortcut& entry : list) {
      out.push_back(entry.catalog + "|" + entry.name +
                    (entry.typedPath ? " (path)" : ""));
    }
    return out;
  }

  platform::testing::FixtureFolder folder_{"tavrin-typed"};
  platform::OemText saved_ = platform::WorkingDirectory();
};

TEST_F(TypedPathTest, AShortcutLeadingOnlyToTheTypedFolderTakesItsPlace) {
  struct Case {
    std::string catalog, name, value;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"", "docs", Win("docs"), {"|docs"}},
      {"", "DOCS", Win("Docs\\"), {"|DOCS"}},
      {"/c", "docs", Win("other\\..\\docs"), {"/c|docs"}},
      {"", "docs", Win("other"), {"|docs (path)", "|docs"}},
      {"", "docs", Win("docs") + "|" + Win("other"), {"|docs (path)", "|docs"}},
      {"", "docs", Win("do*"), {"|docs (path)", "|docs"}},
      {"", "docsy", Win("docs"), {"|docs (path)", "|docsy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalog + "|" + c.name + " = " + c.value);
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    Put(c.catalog, c.name, c.value);
    ShortcutList found;
    FindShortcuts("", "docs", &found, true);
    EXPECT_EQ(Marked(found), c.found);
  }
}

TEST_F(TypedPathTest, TheTypedPathStaysFirstAmongEqualNames) {
  // Byte order alone would put "Docs" first.
  Put("/a", "Docs", Win("other"));
  Put("/b", "docs", Win("other"));
  Put("", "docs2", Win("other"));
  ShortcutList found;
  EXPECT_EQ(FindShortcutsSorted("", "docs", &found), 3u);
  EXPECT_EQ(Marked(found), (std::vector<std::string>{"|docs (path)", "/a|Docs",
                                                     "/b|docs", "|docs2"}));
}

TEST_F(SearchTest, SortedSearchPutsExactMatchesFirstThenByteOrder) {
  struct Case {
    std::vector<std::string> names;  // each in a catalog of its own
    std::string mask;
    std::vector<std::string> order;
    std::size_t exact;
  };
  const Case cases[] = {
      {{"docs", "Doc", "doc2", "Docs"},
       "doc",
       {"Doc", "Docs", "doc2", "docs"},
       1},
      {{"Doc", "doc"}, "doc", {"Doc", "doc"}, 0},
      {{"docs"}, "doc", {"docs"}, 0},
      {{"b", "A", "a2"}, "", {"A", "a2", "b"}, 0},
      {{"x"}, "doc", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " over " + std::to_string(c.names.size()));
    registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      Put("/c" + std::to_string(i), c.names[i], "C:\\x");
    }
    ShortcutList found;
    EXPECT_EQ(FindShortcutsSorted("/", c.mask, &found), c.exact);
    std::vector<std::string> names;
    for (const Shortcut& entry : found) names.push_back(entry.name);
    EXPECT_EQ(names, c.order);
  }
}

TEST_F(SearchTest, ResultsCarryTheTemporaryFlagAndTheFullCatalogPath) {
  Put("/Work/Src", "build", "C:\\b", true);
  Put("/Work", "bin", "C:\\bin");
  ShortcutList found;
  EXPECT_EQ(FindShortcutsSorted("", "b", &found), 0u);
  EXPECT_EQ(Entries(found),
            (std::vector<std::string>{"/Work|bin", "/Work/Src|~build"}));
  found.clear();
  FindShortcutsSorted("/Work/", "b", &found);
  EXPECT_EQ(Entries(found),
            (std::vector<std::string>{"/Work|bin", "/Work/Src|~build"}));
}

TEST_F(SearchTest, FindShortcutsByTargetLooksAtTheActiveDirectoryOnly) {
  Put("", "x", "D:\\Projects\\x");
  Put("", "passive", "C:\\a|D:\\proj");
  Put("", "line", "C:\\a\nD:\\proj");
  Put("/deep/er", "t", "E:\\old\\PROJ", true);
  Put("/deep", "other", "E:\\other");
  ShortcutList found;
  FindShortcutsByTarget("", "proj", &found);
  EXPECT_EQ(Sorted(Entries(found)),
            (std::vector<std::string>{"/deep/er|~t", "|x"}));
  found.clear();
  FindShortcutsByTarget("/deep/", "proj", &found);
  EXPECT_EQ(Entries(found), (std::vector<std::string>{"/deep/er|~t"}));
}

TEST_F(SearchTest, FindCatalogsMatchesComponentByComponent) {
  for (const char* path :
       {"/Work/Src", "/Work/Sys", "/Work/Doc/Src", "/Web", "/Other/Src"}) {
    Put(path, "k", "C:\\k");
  }
  ASSERT_TRUE(CreateCatalog("", "x"));
  struct Case {
    std::string pattern;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"w/s", {"Work/Src", "Work/Sys"}},
      {"//w//s/", {"Work/Src", "Work/Sys"}},
      {"w", {"Web", "Work"}},
      {"", {"Other", "Web", "Work", "x"}},
      {"///", {"Other", "Web", "Work", "x"}},
      {"w/d/s", {"Work/Doc/Src"}},
      {"*/src", {"Other/Src", "Work/Src"}},
      {"q", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> found;
    FindCatalogs(c.pattern, &found);
    EXPECT_EQ(Sorted(found), c.found);
  }
}

TEST_F(SearchTest, SearchesCreateNoCatalogFromANameLostInConversion) {
  // A box-drawing byte of the OEM page has no ANSI form, so the sub-catalog
  // (written by other means) comes back from the round trip as another name.
  const std::string stored = "\xB0";
  if (host::testing::OemBytes(host::testing::AnsiBytes(stored)) == stored) {
    GTEST_SKIP() << "the byte survives the round trip here";
  }
  registry::testing::PutText(rootKey_ + "\\Catalogs\\" + stored + "\\keys", "n",
                             "D:\\proj");
  const std::string before = registry::testing::DumpTree(rootKey_);
  ShortcutList found;
  FindShortcutsByTarget("", "proj", &found);
  FindShortcuts("", "n", &found, true);
  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
}

TEST_F(SearchTest, EveryResultLeadsBackToItsShortcutByItsPath) {
  // A sub-catalog named "x/y" (written by other means) has the path "/x/y",
  // which leads to y below x: the walk takes it there too, so that every
  // result names a catalog in which its shortcut is found again.
  registry::testing::PutText(rootKey_ + "\\Catalogs\\x/y\\keys", "n1",
                             "D:\\proj1");
  Put("/x/y", "n2", "D:\\proj2");
  for (bool byTarget : {false, true}) {
    SCOPED_TRACE(byTarget);
    ShortcutList found;
    if (byTarget) {
      FindShortcutsByTarget("", "proj", &found);
    } else {
      FindShortcuts("", "n", &found, true);
    }
    std::vector<std::string> names;
    for (const Shortcut& shortcut : found) {
      std::string value;
      EXPECT_TRUE(shortcut.ReadValue(&value))
          << shortcut.catalog << " " << shortcut.name;
      names.push_back(shortcut.catalog + " " + shortcut.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"/x/y n2", "/x/y n2"}));
  }
}

// A store that lists every sub-key "b" as "b", a NUL and "z", as a damaged
// store file can hold it. Read up to its NUL, the listed name's key path is
// b's own, so a walk that entered it would meet b's sub-catalogs below it,
// and below each of them b again.
class NulNameRegistry : public registry::testing::FailingRegistry {
 public:
  using registry::testing::FailingRegistry::FailingRegistry;

  platform::RegStatus QueryInfoKey(registry::RegKey key,
                                   platform::RegKeyInfo* info) override {
    const platform::RegStatus status =
        registry::testing::FailingRegistry::QueryInfoKey(key, info);
    if (status == platform::kRegSuccess) {
      info->maxSubKeyLen = std::max<std::uint32_t>(info->maxSubKeyLen, 3);
    }
    return status;
  }

  platform::RegStatus EnumKey(registry::RegKey key, std::uint32_t index,
                              char* name, std::uint32_t* nameLen,
                              char* keyClass,
                              std::uint32_t* classLen) override {
    const std::uint32_t capacity = *nameLen;
    const platform::RegStatus status =
        registry::testing::FailingRegistry::EnumKey(key, index, name, nameLen,
                                                    keyClass, classLen);
    if (status != platform::kRegSuccess || std::string(name, *nameLen) != "b") {
      return status;
    }
    const std::string listed("b\0z", 3);
    if (capacity <= listed.size()) return platform::kRegMoreData;
    std::memcpy(name, listed.c_str(), listed.size() + 1);
    *nameLen = static_cast<std::uint32_t>(listed.size());
    return status;
  }
};

class NulNameSearchTest : public SearchTest {
 protected:
  // r at the root, k1 in a, k2 in a/b, k3 in a/b/c, k4 in a/docs; every
  // directory holds "proj".
  void SetUp() override {
    // The base fixture goes first, as the lines below write into the store it sets up. All this
    // happens before a test installs the damaged registry.
    SearchTest::SetUp();
    Put("", "r", "C:\\proj\\r");
    Put("/a", "k1", "C:\\proj\\1");
    Put("/a/b", "k2", "C:\\proj\\2");
    Put("/a/b/c", "k3", "C:\\proj\\3");
    Put("/a/docs", "k4", "C:\\proj\\4");
  }
};

// The walks leave out a listed name holding a NUL, with everything below it:
// no path leads there.
TEST_F(NulNameSearchTest, WalksStopAtAListedNameHoldingANul) {
  NulNameRegistry damaged(platform::Registry());
  platform::SetRegistry(&damaged);
  const std::string before = registry::testing::DumpTree(rootKey_);

  ShortcutList found;
  EXPECT_EQ(FindShortcutsSorted("", "k", &found), 0u);
  EXPECT_EQ(Entries(found), (std::vector<std::string>{"/a|k1", "/a/docs|k4"}));
  found.clear();
  FindShortcutsByTarget("", "proj", &found);
  EXPECT_EQ(Sorted(Entries(found)),
            (std::vector<std::string>{"/a/docs|k4", "/a|k1", "|r"}));
  std::vector<std::string> catalogs;
  FindCatalogs("a/*", &catalogs);
  EXPECT_EQ(catalogs, (std::vector<std::string>{"a/docs"}));
  catalogs.clear();
  FindCatalogs("*/*/*", &catalogs);
  EXPECT_TRUE(catalogs.empty());

  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
  platform::SetRegistry(nullptr);
}

// A start path holding a NUL names no catalog: read up to its NUL it would
// be a, and each of a's sub-catalogs would lead back to a.
TEST_F(NulNameSearchTest, AStartPathHoldingANulFindsNothing) {
  const std::string before = registry::testing::DumpTree(rootKey_);
  for (const std::string& path :
       {std::string("/a\0", 3), std::string("/a\0/b", 5),
        std::string("/new\0", 5)}) {
    SCOPED_TRACE(path.size());
    ShortcutList found;
    EXPECT_EQ(FindShortcutsSorted(path, "k", &found), 0u);
    FindShortcuts(path, "k", &found, false);
    FindShortcutsByTarget(path, "proj", &found);
    EXPECT_EQ(Entries(found), std::vector<std::string>());
  }
  EXPECT_EQ(registry::testing::DumpTree(rootKey_), before);
}

TEST_F(SearchTest, AMissingStartCatalogFindsNothingAndCreatesNothing) {
  Put("", "m", "C:\\m");
  ShortcutList found;
  FindShortcuts("/missing", "m", &found, true);
  EXPECT_EQ(FindShortcutsSorted("/missing/deeper", "m", &found), 0u);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(registry::testing::KeyExists(rootKey_ + "\\Catalogs"));

  registry::DeleteKeyTree(platform::CurrentUserKey(), rootKey_);
  std::vector<std::string> catalogs;
  FindCatalogs("", &catalogs);
  EXPECT_TRUE(catalogs.empty());
  FindShortcuts("", "m", &found, true);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(registry::testing::KeyExists(rootKey_));
}

}  // namespace
}  // namespace tavrin::store
