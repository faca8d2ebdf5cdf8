// The directory-search services keep one contract over the system's file
// functions and over the in-memory file system that the searches' tests use:
// the same tree gives the same listings through both.
#include "platform/directory_listing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixture_folder.h"
#include "memory_file_system.h"
#include "platform/file_system.h"

namespace tavrin::platform {
namespace {

using testing::FixtureFolder;
using testing::MemoryFileSystem;

// The fixture tree, directories and files in the order the system lists
// them (by upper-cased name).
const char* const kDirectories[] = {"Alpha", "beta", "Docs", "Docs/Inner",
                                    "Docs/Inner/Deep"};
const char* const kFiles[] = {"a.b.c",    "Docs/Inner/abab", "Docs/Inner/bxbxb",
                              "file.txt", "FILE2.TXT",       "noext"};

const std::string& Bytes(const std::string& text) { return text; }
const std::string& Bytes(const OemText& text) { return text.str(); }

template <typename Text>
std::string Joined(const std::vector<Text>& names) {
  std::string out;
  for (const Text& name : names) {
    if (!out.empty()) out.push_back(' ');
    out += Bytes(name);
  }
  return out;
}

// One implementation with the fixture tree in place, named in Windows form.
struct Tree {
  virtual ~Tree() = default;
  virtual const DirectoryListing& Listing() const = 0;
  // Makes a link to the directory target, both relative to the root in
  // POSIX form; false when it cannot.
  virtual bool MakeLink(const std::string& relative,
                        const std::string& target) = 0;
  std::string root;  // Z:\...
};

struct SystemTree final : Tree {
  SystemTree() {
    UseOemFileApis();  // as the host does
    root = folder.Windows();
    for (const char* dir : kDirectories) folder.MakeDirectory(dir);
    for (const char* file : kFiles) folder.MakeFile(file);
  }
  const DirectoryListing& Listing() const override {
    return SystemDirectoryListing();
  }
  bool MakeLink(const std::string& relative,
                const std::string& target) override {
    return folder.MakeDirectoryLink(relative, target);
  }
  FixtureFolder folder{"tavrin-listing"};
};

struct MemoryTree final : Tree {
  MemoryTree() {
    root = "Z:\\fixture\\tree";
    for (const char* dir : kDirectories) files.AddDirectory(root + "\\" + dir);
    for (const char* file : kFiles) files.AddFile(root + "\\" + file);
  }
  const DirectoryListing& Listing() const override { return files; }
  bool MakeLink(const std::string& relative,
                const std::string& target) override {
    files.AddDirectoryLink(root + "\\" + relative, root + "\\" + target);
    return true;
  }
  MemoryFileSystem files;
};

using TreeFactory = std::function<std::unique_ptr<Tree>()>;

class DirectoryListingContract : public ::testing::TestWithParam<TreeFactory> {
 protected:
  void SetUp() override { tree_ = GetParam()(); }

  std::string Path(const std::string& relative) const {
    return relative.empty() ? tree_->root : tree_->root + "\\" + relative;
  }
  std::string List(const std::string& directory, const std::string& pattern,
                   EntryKind kind) const {
    return Joined(
        tree_->Listing().List(OemText(directory), OemText(pattern), kind));
  }

  std::unique_ptr<Tree> tree_;
};

constexpr EntryKind kDirs = EntryKind::Directories;
constexpr EntryKind kFilesOnly = EntryKind::Files;

TEST_P(DirectoryListingContract, ListsOneKindByPatternWithoutDotEntries) {
  struct Case {
    const char* relative;
    const char* pattern;
    EntryKind kind;
    const char* names;
  };
  const Case cases[] = {
      {"", "*", kDirs, "Alpha beta Docs"},
      {"", "*", kFilesOnly, "a.b.c file.txt FILE2.TXT noext"},
      {"", "*a*", kDirs, "Alpha beta"},
      {"", "*A*", kFilesOnly, "a.b.c"},
      {"", "D?CS", kDirs, "Docs"},
      {"", "*.txt", kFilesOnly, "file.txt FILE2.TXT"},
      {"", "*.txt", kDirs, ""},
      {"", "alpha", kDirs, "Alpha"},
      {"", "alpha", kFilesOnly, ""},
      {"Docs", "*", kDirs, "Inner"},
      {"Docs", "*", kFilesOnly, ""},
      {"DOCS\\inner", "*", kDirs, "Deep"},
      {"docs/inner", "*b*", kFilesOnly, "abab bxbxb"},
      {"Docs\\Inner\\Deep", "*", kDirs, ""},
      {"Docs\\", "*", kDirs, "Inner"},  // no second separator is put in
      {"nothere", "*", kDirs, ""},
      {"file.txt", "*", kDirs, ""},  // a file lists nothing
      {"file.txt", "*", kFilesOnly, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Path(c.relative) + " " + c.pattern +
                 (c.kind == kDirs ? " directories" : " files"));
    EXPECT_EQ(List(Path(c.relative), c.pattern, c.kind), c.names);
  }
}

// A directory link, here one back to a parent, is listed among the
// directories and told apart from them; paths through it reach its target.
TEST_P(DirectoryListingContract, ListedDirectoriesTellLinks) {
  ASSERT_TRUE(tree_->MakeLink("Docs/Inner/Deep/Up", "Docs"));
  struct Case {
    const char* relative;
    const char* pattern;
    const char* directories;  // a link marked "(link)"
  };
  const Case cases[] = {
      {"", "*", "Alpha beta Docs"},
      {"", "*a*", "Alpha beta"},
      {"Docs\\Inner\\Deep", "*", "Up(link)"},
      {"Docs\\Inner\\Deep", "u?", "Up(link)"},
      {"Docs\\Inner\\Deep", "x*", ""},
      {"Docs\\Inner\\Deep\\Up", "*", "Inner"},
      {"Docs\\Inner\\Deep\\Up\\Inner\\Deep", "*", "Up(link)"},
      {"nothere", "*", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Path(c.relative) + " " + c.pattern);
    std::vector<std::string> names;
    for (const ListedDirectory& d : tree_->Listing().ListDirectories(
             OemText(Path(c.relative)), OemText(c.pattern))) {
      names.push_back(d.name.str() + (d.link ? "(link)" : ""));
    }
    EXPECT_EQ(Joined(names), c.directories);
    // The plain listing gives the same names.
    std::string plain = c.directories;
    for (std::size_t at; (at = plain.find("(link)")) != std::string::npos;) {
      plain.erase(at, 6);
    }
    EXPECT_EQ(List(Path(c.relative), c.pattern, kDirs), plain);
  }
  EXPECT_EQ(List(Path("Docs\\Inner\\Deep\\Up\\Inner"), "*", kFilesOnly),
            "abab bxbxb");
}

TEST_P(DirectoryListingContract, ExistsForFilesAndDirectories) {
  struct Case {
    const char* relative;
    bool exists;
  };
  const Case cases[] = {
      {"", true},
      {"Alpha", true},
      {"ALPHA", true},
      {"Docs\\Inner\\Deep", true},
      {"docs/inner/abab", true},
      {"Alpha\\", true},
      {"file.txt", true},
      {"file.txt\\", false},
      {"nothere", false},
      {"Docs\\nothere", false},
      {"nothere\\Docs", false},
      {"*", false},
      {"Alph?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Path(c.relative));
    EXPECT_EQ(tree_->Listing().Exists(OemText(Path(c.relative))), c.exists);
  }
  EXPECT_FALSE(tree_->Listing().Exists(OemText("")));
}

INSTANTIATE_TEST_SUITE_P(
    Implementations, DirectoryListingContract,
    ::testing::Values(
        TreeFactory([] { return std::unique_ptr<Tree>(new SystemTree); }),
        TreeFactory([] { return std::unique_ptr<Tree>(new MemoryTree); })),
    [](const ::testing::TestParamInfo<TreeFactory>& info) {
      return std::string(info.index == 0 ? "System" : "Memory");
    });

TEST(SystemDriveListTest, AgreesWithTheDriveFunctions) {
  const DriveList& drives = SystemDriveList();
  EXPECT_EQ(drives.LogicalDrives(), LogicalDrives());
  EXPECT_NE(drives.LogicalDrives() & (1u << 25), 0u);
  EXPECT_EQ(drives.DriveType(OemText("Z:\\")), kDriveFixed);
  EXPECT_EQ(drives.DriveType(OemText("Q:\\")), 1u);  // no such root
}

// What the searches' tests rely on beyond the contract: refused
// directories, the record of listings, drive types and the order of making.
TEST(MemoryFileSystemTest, RefusesRecordsAndKeepsTheOrderOfMaking) {
  MemoryFileSystem files;
  files.AddDirectory("C:\\b\\inner");
  files.AddDirectory("C:\\a");
  files.AddDirectory("D:\\x");
  files.SetDriveType('d', 5);
  EXPECT_EQ(Joined(files.List(OemText("C:"), OemText("*"), kDirs)), "b a");
  files.Refuse("c:\\B");
  EXPECT_EQ(Joined(files.List(OemText("C:\\b"), OemText("*"), kDirs)), "");
  EXPECT_TRUE(files.Exists(OemText("C:\\b\\inner")));  // refused is still there
  EXPECT_EQ(Joined(files.Listings()), "C:|* C:\\b|*");
  files.ClearListings();
  EXPECT_TRUE(files.Listings().empty());
  EXPECT_EQ(files.LogicalDrives(), (1u << 2) | (1u << 3));
  EXPECT_EQ(files.DriveType(OemText("C:\\")), kDriveFixed);
  EXPECT_EQ(files.DriveType(OemText("d:\\")), 5u);
  EXPECT_EQ(files.DriveType(OemText("E:\\")), 1u);
}

}  // namespace
}  // namespace tavrin::platform
