// The directory search by mask over an in-memory file system: what each
// depth count, drive mask and matcher finds, in which order, and that the
// walk lists a directory once where its description lists it twice (the
// results and their order being those of the walk as described, which the
// test keeps as its yardstick).
#include "paths/mask_search.h"
#include "../host/page_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/host_api.h"
#include "paths_fixture.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tavrin::paths {
namespace {

using platform::EntryKind;
using platform::testing::MemoryFileSystem;
using testing::Joined;

// Drive types as Windows numbers them, for the drives that a drive mask has to pass over; the
// fixed type is platform::kDriveFixed.
constexpr unsigned kRemovable = 2;
constexpr unsigned kRemote = 4;
constexpr unsigned kCdRom = 5;

// A directory that already ends in a separator gets no second one, so "C:\" and "C:" both give
// "C:\a" for the name a.
std::string JoinPath(const std::string& directory, const std::string& name) {
  const bool separated = !directory.empty() &&
                         (directory.back() == '\\' || directory.back() == '/');
  return separated ? directory + name : directory + "\\" + name;
}

// The search exactly as described, step by step: the matcher lists the
// directory for itself and the descent lists it once more.
class DescribedSearch {
 public:
  // With maskMatcher set, names are compared here by CmpName and stars is ignored. Otherwise the
  // component goes to the file system as its pattern, and stars widens it to "*component*", the
  // form of a plain sub-path. The file system is held by reference and must outlive the object.
  DescribedSearch(const MemoryFileSystem& files, bool maskMatcher, bool stars)
      : files_(files), maskMatcher_(maskMatcher), stars_(stars) {}

  // Mask and base are OEM bytes; the results are ANSI. Returns false when this mask has no
  // component after its leading separators. The outcome for later components is not passed up, so
  // "\a\" returns true and adds nothing.
  bool Search(const std::string& mask, const std::string& base,
              std::vector<std::string>* results) const {
    // The leading separators are the depth count: "\b" gives n = 1, the base alone, and "\\b"
    // gives n = 2, the base and its subdirectories. With none in front n is 0, which means any
    // depth.
    std::size_t i = 0;
    while (i < mask.size() && (mask[i] == '\\' || mask[i] == '/')) ++i;
    const int n = static_cast<int>(i);
    std::size_t end = i;
    while (end < mask.size() && mask[end] != '\\' && mask[end] != '/') ++end;
    const std::string component = mask.substr(i, end - i);
    const std::string remainder = mask.substr(end);
    // This has to come before Walk: with stars, an empty component would turn into the pattern
    // "**" and match names instead of finding nothing.
    if (component.empty()) return false;
    // All directories for this component are collected before the next component is searched. That
    // fixes the order of the results when a mask has several components.
    std::vector<std::string> found;
    Walk(base, component, n, &found);
    if (remainder.empty()) {
      for (const std::string& path : found) {
        // The conversion happens at the last component. Paths handed on to the next component stay
        // OEM, as the file system expects.
        results->push_back(host::testing::AnsiBytes(path));
      }
      return true;
    }
    // The remainder still begins with its separators, so each component carries a depth count of
    // its own: "\a\\b" looks for a in the base, then for b in a and in a's subdirectories.
    for (const std::string& path : found) Search(remainder, path, results);
    return true;
  }

 private:
  // Adds the matches in dir, then descends with n one lower and stops at 1. A count that starts at
  // 0 goes to -1, -2 and on without meeting 1, so the walk ends where the tree does. It therefore
  // needs a tree without directory links back to an ancestor.
  void Walk(const std::string& dir, const std::string& component, int n,
            std::vector<std::string>* found) const {
    if (maskMatcher_) {
      // A name also counts when it is spelled exactly like the component. As a mask "[x]" means
      // the single letter x, so without the comparison a directory really called "[x]" would be
      // missed.
      for (const std::string& name : Names(dir, "*")) {
        if (host::CmpName(platform::OemText(component),
                          platform::OemText(name)) ||
            name == component)
          found->push_back(JoinPath(dir, name));
      }
    } else {
      const std::string pattern = stars_ ? "*" + component + "*" : component;
      for (const std::string& name : Names(dir, pattern)) {
        found->push_back(JoinPath(dir, name));
      }
    }
    // The descent follows the loop above, so matches in dir come before those below it. It lists
    // with "*" because directories that do not match the component must be entered as well.
    if (n != 1) {
      for (const std::string& name : Names(dir, "*"))
        Walk(JoinPath(dir, name), component, n - 1, found);
    }
  }

  // The subdirectories' names, as bytes.
  std::vector<std::string> Names(const std::string& dir,
                                 const std::string& pattern) const {
    std::vector<std::string> names;
    for (const platform::OemText& name :
         files_.List(platform::OemText(dir), platform::OemText(pattern),
                     EntryKind::Directories)) {
      names.push_back(name.str());
    }
    return names;
  }

  const MemoryFileSystem& files_;
  bool maskMatcher_;
  bool stars_;
};

// The yardstick for ExpandMaskPath: takes the path in ANSI, splits off the drive part and runs the
// described search for each drive that qualifies.
void DescribedExpansion(const MemoryFileSystem& files, const std::string& path,
                        std::vector<std::string>* results) {
  const std::string oem = host::testing::OemBytes(path);
  const std::size_t colon = oem.find(":\\");
  // Text without ":\" is returned in its original bytes, with no search. "C:/a" falls here too,
  // since its colon is followed by a slash.
  if (oem.size() <= 1 || colon == std::string::npos) {
    results->push_back(path);
    return;
  }
  const std::string drive = oem.substr(0, colon);
  // The remainder keeps the backslash after the colon, as it belongs to the depth count: "C:\\a"
  // splits into "C" and "\\a", which gives n = 2.
  const std::string remainder = oem.substr(colon + 1);
  const DescribedSearch search(files, true, false);
  if (drive.empty()) {
    results->push_back(host::testing::AnsiBytes(remainder));
  } else if (drive.size() == 1 && drive != "*" && drive != "?") {
    // A single letter is searched without a look at the drive's type, and its letter case is kept
    // in the results: "d:\a" finds "d:\a". A lone "*" or "?" is one character long as well, hence
    // the two exceptions.
    search.Search(remainder, drive + ":", results);
  } else {
    // Starting at C leaves the floppy letters out even when the mask covers them, as "[a-c]" does.
    // Bit 0 of the drive set is A, so C is tested with bit 2. Results carry the capital letter of
    // the loop.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
      if ((files.LogicalDrives() & (1u << (letter - 'A'))) != 0 &&
          files.DriveType(platform::OemText(std::string(1, letter) + ":\\")) ==
              platform::kDriveFixed &&
          host::CmpName(platform::OemText(drive),
                        platform::OemText(std::string(1, letter)))) {
        search.Search(remainder, std::string(1, letter) + ":", results);
      }
    }
  }
}

// Both helpers return the results as one string, so a comparison checks their order and any
// duplicates along with the paths.
class MaskSearchTest : public testing::PathsTest {
 protected:
  std::string Expand(const std::string& path) {
    std::vector<std::string> results;
    ExpandMaskPath(files_, files_, platform::AnsiText(path), &results);
    return Joined(results);
  }
  // Takes the candidate first, while SearchSubPath takes the sub-path first. Both are AnsiText
  // there, so the compiler would not notice a swap.
  std::string SubPath(const std::string& candidate, const std::string& subPath,
                      bool notAMask) {
    std::vector<std::string> results;
    SearchSubPath(files_, platform::AnsiText(subPath), notAMask,
                  platform::AnsiText(candidate), &results);
    return Joined(results);
  }
};

// The trees of the comparison: names met at several levels and in both
// letter cases, a bracket name, files among the directories, drives of every
// type, a deep chain, and a variant in which a directory cannot be listed.
struct TreeCase {
  const char* name;
  std::vector<std::string> directories;
  // Directories whose listing fails; their parent still lists them by name.
  std::vector<std::string> refused;
};

const std::vector<std::string> kMixedTree = {
    "C:\\a\\b\\a",    "C:\\a\\bb\\c",
    "C:\\a\\b\\c\\b", "C:\\ab\\b\\b",
    "C:\\B\\a",       "C:\\[x]",
    "C:\\x\\a1",      "C:\\deep\\1\\2\\3\\4\\a",
    "C:\\deep\\1\\b", "D:\\a\\a",
    "D:\\b",          "E:\\a",
    "F:\\a\\b",       "G:\\a",
    "A:\\a"};

// Nine nested directories l1 to l9, each holding a numbered name and a "b": C:\l1\a1, C:\l1\b,
// C:\l1\l2\a2 and so on. A depth count one too high or too low then changes the number of results.
std::vector<std::string> Chain() {
  std::vector<std::string> dirs;
  std::string path = "C:";
  for (int level = 1; level <= 9; ++level) {
    path += "\\l" + std::to_string(level);
    dirs.push_back(path + "\\a" + std::to_string(level));
    dirs.push_back(path + "\\b");
  }
  return dirs;
}

// Copies kMixedTree during static initialization, which runs from top to bottom within a file, so
// this table must stay below it.
const TreeCase kTrees[] = {
    {"mixed", kMixedTree, {}},
    {"mixed, C:\\a\\b refused", kMixedTree, {"C:\\a\\b"}},
    {"mixed, C: refused", kMixedTree, {"C:"}},
    {"chain", Chain(), {}},
};

// The two files have names that "a*" and "b*" would match, so a search that took files for
// directories would differ from the yardstick. Drives given no type here count as fixed.
void MakeTree(const TreeCase& tree, MemoryFileSystem* files) {
  for (const std::string& dir : tree.directories) files->AddDirectory(dir);
  files->AddFile("C:\\afile");
  files->AddFile("C:\\a\\bfile");
  files->SetDriveType('E', kCdRom);
  files->SetDriveType('F', kRemovable);
  files->SetDriveType('G', kRemote);
  for (const std::string& dir : tree.refused) files->Refuse(dir);
}

// Two backslashes in the source are one separator: "C:\\\\a" is a mask with two and looks in C:
// and its subdirectories. The table mixes depth counts, both kinds of separator, drive masks,
// empty components and texts without a drive.
const char* const kMasks[] = {
    "C:\\a",
    "C:\\a*",
    "c:\\\\a",
    "C:\\\\\\a",
    "C:\\\\\\\\a",
    "C:\\*\\b",
    "C:\\a*\\\\b",
    "C:\\\\a\\\\b",
    "C:\\\\\\\\\\\\\\\\\\\\*",
    "C:\\\\\\\\\\\\\\\\\\\\b",
    "C:\\*\\*\\*",
    "C:\\A*/b",
    "*:\\a",
    "*:\\\\a",
    "[cd]:\\a",
    "[d-z]:\\*",
    "?:\\a",
    "[a-c]:\\a",
    "E:\\a",
    "C:\\[x]",
    "C:\\[ab]",
    "C:\\a\\",
    "C:\\",
    "C:\\\\",
    ":\\a",
    "\\\\server\\share\\\\x",
    "a\\\\b",
    "C:/a",
    "C:\\deep\\\\\\\\\\*",
    "C:\\l1\\\\\\\\\\a*\\\\\\b",
};

TEST_F(MaskSearchTest, ExpansionGivesTheDescribedResultsInTheirOrder) {
  for (const TreeCase& tree : kTrees) {
    // A new file system for each tree keeps the refused directories of one from affecting the
    // next.
    MemoryFileSystem files;
    MakeTree(tree, &files);
    for (const char* mask : kMasks) {
      SCOPED_TRACE(std::string(tree.name) + ": " + mask);
      std::vector<std::string> described;
      // Both searches run over the same object and both leave entries in its record of listings,
      // so this test compares results and leaves the listings to the tests below.
      DescribedExpansion(files, mask, &described);
      std::vector<std::string> results;
      ExpandMaskPath(files, files, platform::AnsiText(mask), &results);
      EXPECT_EQ(Joined(results), Joined(described));
    }
  }
}

TEST_F(MaskSearchTest, SubPathSearchGivesTheDescribedResultsInTheirOrder) {
  const char* const candidates[] = {"C:", "C:\\", "C:\\a", "D:\\", "C:\\l1"};
  const char* const subPaths[] = {"b",       "\\b",       "\\\\b",
                                  "\\\\\\b", "\\b\\a",    "b*",
                                  "\\*\\a",  "\\a*\\\\b", "\\\\\\\\\\\\\\\\*",
                                  "\\[x]",   "",          "\\",
                                  "\\b\\",   "/B/a",      "\\\\\\\\l*\\a?"};
  for (const TreeCase& tree : kTrees) {
    MemoryFileSystem files;
    MakeTree(tree, &files);
    for (const char* candidate : candidates) {
      for (const char* subPath : subPaths) {
        for (bool notAMask : {false, true}) {
          SCOPED_TRACE(std::string(tree.name) + ": " + candidate + " + " +
                       subPath + (notAMask ? " (plain)" : " (mask)"));
          std::vector<std::string> described;
          // The yardstick works on OEM bytes, so both texts are converted first; SearchSubPath
          // gets them in ANSI. A plain sub-path is the case with stars, so notAMask is passed as
          // that flag.
          DescribedSearch(files, false, notAMask)
              .Search(host::testing::OemBytes(subPath),
                      host::testing::OemBytes(candidate), &described);
          std::vector<std::string> results;
          SearchSubPath(files, platform::AnsiText(subPath), notAMask,
                        platform::AnsiText(candidate), &results);
          EXPECT_EQ(Joined(results), Joined(described));
        }
      }
    }
  }
}

TEST_F(MaskSearchTest, EachDepthCountReachesItsLevels) {
  // One "b" on each of four levels, so each further separator adds exactly one result.
  Make({"C:\\b", "C:\\a\\b", "C:\\a\\c\\b", "C:\\a\\c\\d\\b"});
  EXPECT_EQ(Expand("C:\\b"), "C:\\b");
  EXPECT_EQ(Expand("C:\\\\b"), "C:\\b C:\\a\\b");
  EXPECT_EQ(Expand("C:\\\\\\b"), "C:\\b C:\\a\\b C:\\a\\c\\b");
  // No separator in front: any depth.
  EXPECT_EQ(SubPath("C:", "b", false),
            "C:\\b C:\\a\\b C:\\a\\c\\b C:\\a\\c\\d\\b");
}

TEST_F(MaskSearchTest, ADirectorysOwnMatchesComeBeforeThoseBelowIt) {
  // q is made before m2, yet m2 comes first: it is p's own match.
  Make({"C:\\p\\q\\m1", "C:\\p\\m2", "C:\\p\\q\\r\\m3", "C:\\p\\s\\m4"});
  // The four separators cover p, then q and s, then r. The subtree of q is finished before s is
  // entered, which puts m3 ahead of m4 although m4 is nearer to p.
  EXPECT_EQ(Expand("C:\\p\\\\\\\\m*"),
            "C:\\p\\m2 C:\\p\\q\\m1 C:\\p\\q\\r\\m3 C:\\p\\s\\m4");
}

TEST_F(MaskSearchTest, DriveMasksTakeFixedDrivesFromCToZ) {
  Make({"A:\\a", "C:\\a", "D:\\a", "E:\\a", "F:\\a", "G:\\a", "Z:\\a"});
  files_.SetDriveType('E', kCdRom);
  files_.SetDriveType('F', kRemovable);
  files_.SetDriveType('G', kRemote);
  struct Case {
    const char* mask;
    const char* found;
  };
  // D: and Z: are given no type above and count as fixed. The last row shows that a single letter
  // keeps its case, where the masks give capitals.
  const Case cases[] = {
      {"*:\\a", "C:\\a D:\\a Z:\\a"},
      {"?:\\a", "C:\\a D:\\a Z:\\a"},
      {"[cd]:\\a", "C:\\a D:\\a"},
      {"[ce]:\\a", "C:\\a"},   // E: is a CD drive
      {"[a-c]:\\a", "C:\\a"},  // A: and B: are never tried
      {"[e-g]:\\a", ""},
      {"E:\\a", "E:\\a"},  // a single letter is searched whatever its type
      {"d:\\a", "d:\\a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Expand(c.mask), c.found);
  }
}

TEST_F(MaskSearchTest, AComponentFindsANameThatSpellsItExactly) {
  Make({"C:\\[x]", "C:\\x", "C:\\y", "C:\\sub\\[x]"});
  // Two different rules find these two: "[x]" by its exact spelling and "x" because the set holds
  // that letter. "[xy]" below spells no directory's name, so there the set alone decides.
  EXPECT_EQ(Expand("C:\\[x]"), "C:\\[x] C:\\x");
  EXPECT_EQ(Expand("C:\\[xy]"), "C:\\x C:\\y");
  EXPECT_EQ(Expand("C:\\\\[x]"), "C:\\[x] C:\\x C:\\sub\\[x]");
}

TEST_F(MaskSearchTest, AnEmptyFirstComponentFindsNothing) {
  Make({"C:\\a\\b"});
  const MaskMatcher maskMatcher;
  const Matcher matcher(&maskMatcher, &MaskMatcher::AddMatches);
  // Separators without a component are refused like an empty text, and nothing is searched.
  for (const char* mask : {"", "\\", "\\\\", "/"}) {
    SCOPED_TRACE(mask);
    std::vector<std::string> results;
    EXPECT_FALSE(MaskSearch(files_, platform::OemText(mask),
                            platform::OemText("C:"), matcher, &results));
    EXPECT_TRUE(results.empty());
  }
  std::vector<std::string> results;
  // Here the first component is valid, so the call succeeds although the search goes on to find
  // nothing.
  EXPECT_TRUE(MaskSearch(files_, platform::OemText("\\a\\"),
                         platform::OemText("C:"), matcher, &results));
  EXPECT_TRUE(results.empty());  // the second component is empty
  EXPECT_EQ(Expand("C:\\"), "");
  EXPECT_EQ(Expand("C:\\a\\"), "");
  // A plain component is wrapped in stars, so an empty one must be turned away before that or it
  // would find "b".
  EXPECT_EQ(SubPath("C:\\a", "", true), "");
}

TEST_F(MaskSearchTest, ADirectoryThatCannotBeListedContributesNothing) {
  Make({"C:\\a\\b\\c", "C:\\a\\d\\c", "C:\\e\\c"});
  files_.Refuse("C:\\a\\b");
  // The refused C:\a\b is still a result, since C:\a lists it; what is missing is C:\a\b\c. The
  // walk goes on with C:\a\d and C:\e.
  EXPECT_EQ(Expand("C:\\\\\\\\*"),
            "C:\\a C:\\e C:\\a\\b C:\\a\\d C:\\a\\d\\c C:\\e\\c");
  EXPECT_EQ(SubPath("C:", "\\\\\\c", true), "C:\\a\\d\\c C:\\e\\c");
  // Refusing the starting directory itself gives an empty result as well, not an error.
  files_.Refuse("C:");
  EXPECT_EQ(Expand("C:\\\\\\\\*"), "");
}

TEST_F(MaskSearchTest, AMaskWithoutADriveIsItsOwnResult) {
  Make({"C:\\a"});
  for (const char* mask :
       {"\\\\server\\share\\\\x", "a\\\\b", "C:/a", "C", "*"}) {
    SCOPED_TRACE(mask);
    EXPECT_EQ(Expand(mask), mask);
    // The record is not cleared between masks, so a listing made for any of them fails here.
    EXPECT_TRUE(files_.Listings().empty());
  }
  // An empty drive part leaves the text from the backslash on.
  EXPECT_EQ(Expand(":\\a\\\\b"), "\\a\\\\b");
}

TEST_F(MaskSearchTest, APlainSubPathFindsNamesContainingIt) {
  Make({"C:\\w\\abc", "C:\\w\\B", "C:\\w\\xb", "C:\\w\\x", "C:\\w\\bin\\b2"});
  files_.AddFile("C:\\w\\bfile");
  // "B" matches without regard to case, "bfile" is a file, and "b2" lies one level below what a
  // single separator reaches. Within a directory the order is that in which the names were made,
  // so "bin" comes after "xb".
  EXPECT_EQ(SubPath("C:\\w", "\\b", true),
            "C:\\w\\abc C:\\w\\B C:\\w\\xb C:\\w\\bin");
  EXPECT_EQ(Joined(files_.Listings()), "C:\\w|*b*");
  // The record grows with each search, so it is emptied before the next count.
  files_.ClearListings();
  // A mask is the file system's pattern as it stands.
  EXPECT_EQ(SubPath("C:\\w", "\\b*", false), "C:\\w\\B C:\\w\\bin");
  EXPECT_EQ(Joined(files_.Listings()), "C:\\w|b*");
  // Each component of a plain sub-path is a part of a name.
  EXPECT_EQ(SubPath("C:\\w", "\\i\\2", true), "C:\\w\\bin\\b2");
  // The candidate's own separator is not doubled.
  EXPECT_EQ(SubPath("C:\\", "\\w", false), "C:\\w");
}

TEST_F(MaskSearchTest, EachDirectoryIsListedOnceForMatchingAndDescending) {
  Make({"C:\\a\\b\\c", "C:\\a\\d", "C:\\e"});
  EXPECT_EQ(Expand("C:\\\\\\\\\\*"),
            "C:\\a C:\\e C:\\a\\b C:\\a\\d C:\\a\\b\\c");
  // The listings go down each branch in turn, while the results name both children of C: first.
  // The mask matcher asks for "*" and compares the names itself, so the same list also serves the
  // descent.
  EXPECT_EQ(Joined(files_.Listings()),
            "C:|* C:\\a|* C:\\a\\b|* C:\\a\\b\\c|* C:\\a\\d|* C:\\e|*");
  // The sub-path search asks the file system for its pattern, and lists a
  // directory once more only to descend.
  files_.ClearListings();
  EXPECT_EQ(SubPath("C:\\a", "\\\\d", false), "C:\\a\\d");
  // C:\a is listed with "d" to match and with "*" to descend. Its subdirectories are reached with
  // a count of 1, so they are listed with "d" alone.
  EXPECT_EQ(Joined(files_.Listings()), "C:\\a|d C:\\a|* C:\\a\\b|d C:\\a\\d|d");
  files_.ClearListings();
  EXPECT_EQ(SubPath("C:\\a", "\\d", false), "C:\\a\\d");
  // One separator means no descent, so there is no listing with "*".
  EXPECT_EQ(Joined(files_.Listings()), "C:\\a|d");
}

TEST_F(MaskSearchTest, SingleComponentWalksNeverListADirectoryTwice) {
  for (const TreeCase& tree : kTrees) {
    // Masks of one component only: with several, a repeat can be right. For "\\a\\b" the walk for
    // "a" lists C:\a, and the walk for "b" then starts in it again.
    for (const char* mask :
         {"C:\\\\\\\\\\\\\\\\\\\\*", "*:\\\\\\b", "C:\\\\\\\\\\\\\\\\\\\\a*"}) {
      SCOPED_TRACE(std::string(tree.name) + ": " + mask);
      MemoryFileSystem files;
      MakeTree(tree, &files);
      std::vector<std::string> results;
      ExpandMaskPath(files, files, platform::AnsiText(mask), &results);
      std::map<std::string, int> times;
      for (const std::string& listing : files.Listings()) {
        // An entry is the directory together with its pattern, such as "C:\a|*", and its count
        // must not pass 1.
        EXPECT_EQ(++times[listing], 1) << listing;
      }
    }
  }
}

// Trees with directory links back to an ancestor: a walk lists and matches
// a link, and a later component is searched in it, but no depth walk enters
// it. The listings stop after a bound, so a walk that would never end ends
// with results that show it.
TEST_F(MaskSearchTest, ADirectoryLinkIsFoundButNeverEnteredByADepthWalk) {
  struct Case {
    const char* base;  // where the search starts
    const char* mask;  // for the mask matcher, or a sub-path
    // True searches with SearchSubPath, the sub-path taken as a mask; false uses MaskSearch with
    // the mask matcher.
    bool subPath;
    const char* found;
  };
  struct LinkTree {
    const char* name;
    // Each pair is the link's own path and the directory it leads to.
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<Case> cases;
  };
  const LinkTree trees[] = {
      {"a loop",
       {{"C:\\a\\b\\up", "C:\\a"}},
       {
           {"C:", "*", false, "C:\\a C:\\a\\b C:\\a\\x C:\\a\\b\\up"},
           {"C:", "up", true, "C:\\a\\b\\up"},
           {"C:", "\\\\\\\\\\\\\\\\x", false, "C:\\a\\x"},
           {"C:", "\\a\\b\\up\\x", false, "C:\\a\\b\\up\\x"},
           {"C:", "\\a\\b\\up\\\\\\*", false,
            "C:\\a\\b\\up\\b C:\\a\\b\\up\\x C:\\a\\b\\up\\b\\up"},
           {"C:\\a\\b\\up", "x", true, "C:\\a\\b\\up\\x"},
           {"C:\\a\\b", "\\up\\*", true, "C:\\a\\b\\up\\b C:\\a\\b\\up\\x"},
       }},
      {"two links to an ancestor",
       {{"C:\\a\\b\\p", "C:\\a"}, {"C:\\a\\b\\q", "C:\\a"}},
       {
           {"C:", "*", false,
            "C:\\a C:\\a\\b C:\\a\\x C:\\a\\b\\p C:\\a\\b\\q"},
           {"C:", "x", true, "C:\\a\\x"},
           {"C:", "\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\x", false, "C:\\a\\x"},
           {"C:\\a\\b\\q", "\\b\\p", true, "C:\\a\\b\\q\\b\\p"},
       }},
  };
  const MaskMatcher maskMatcher;
  const Matcher matcher(&maskMatcher, &MaskMatcher::AddMatches);
  for (const LinkTree& tree : trees) {
    for (const Case& c : tree.cases) {
      SCOPED_TRACE(std::string(tree.name) + ": " + c.base + " + " + c.mask);
      // Made anew for each case, so the bound on listings counts that case alone.
      MemoryFileSystem files;
      files.AddDirectory("C:\\a\\b");
      files.AddDirectory("C:\\a\\x");
      for (const auto& link : tree.links) {
        files.AddDirectoryLink(link.first, link.second);
      }
      files.StopListingAfter(1000);
      std::vector<std::string> results;
      if (c.subPath) {
        SearchSubPath(files, platform::AnsiText(c.mask), false,
                      platform::AnsiText(c.base), &results);
      } else {
        MaskSearch(files, platform::OemText(c.mask), platform::OemText(c.base),
                   matcher, &results);
      }
      EXPECT_EQ(Joined(results), c.found);
    }
  }
}

// Masks and directories go to the file system in OEM and come back in ANSI,
// also through a directory found for an earlier component.
TEST_F(MaskSearchTest, NamesCrossFromOemToAnsi) {
  const std::string ansi =
      platform::AnsiCodePage() == 1251 ? "\xE4\xEE\xEA" : "caf\xE9";
  const std::string oem = host::testing::OemBytes(ansi);
  // If both code pages gave the same bytes, a missing conversion would go unnoticed and the test
  // would prove nothing.
  ASSERT_NE(oem, ansi);
  // The tree holds names in OEM, as the file system does; masks and expected results below are
  // ANSI.
  Make({"C:\\" + oem + "\\bin", "C:\\other\\bin"});
  EXPECT_EQ(Expand("C:\\" + ansi.substr(0, 2) + "*\\bin"),
            "C:\\" + ansi + "\\bin");
  EXPECT_EQ(Expand("C:\\" + ansi), "C:\\" + ansi);
  EXPECT_EQ(SubPath("C:\\" + ansi, "bi", true), "C:\\" + ansi + "\\bin");
  // The first component finds the directory by part of its name, and its path then serves as the
  // base for "bin". Were it turned into ANSI between the two steps, the file system would not know
  // it and the result would be empty.
  EXPECT_EQ(SubPath("C:", "\\" + ansi.substr(1) + "\\bin", true),
            "C:\\" + ansi + "\\bin");
}

}  // namespace
}  // namespace tavrin::paths
