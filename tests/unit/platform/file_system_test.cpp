// The file system as Windows paths see it, over a small fixture tree made
// below the run's fixture folder and named through drive Z:, which maps to
// "/" both here and under Wine.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixture_folder.h"
#include "platform/code_page.h"
#include "platform/directory_listing.h"
#include "platform/file_system.h"

namespace tavrin::platform {
namespace {

using testing::FixtureBase;
using testing::FixtureFolder;
using testing::Native;
namespace fs = std::filesystem;

// The names a search gives, joined by spaces, with "/" after directories
// other than "." and "..".
std::string Listing(const std::vector<FoundFile>& files) {
  std::string out;
  for (const FoundFile& f : files) {
    if (!out.empty()) out.push_back(' ');
    out += f.name.str();
    if (f.IsDirectory() && f.name.str() != "." && f.name.str() != "..")
      out.push_back('/');
  }
  return out;
}

// Alpha/ beta/ Docs/Inner/{abab,bxbxb} a.b.c file.txt FILE2.TXT noext
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOemFileApis();  // as the host does: names below are OEM
    ASSERT_TRUE(folder_.Made());
    posix_ = folder_.Posix();
    win_ = folder_.Windows();
    for (const char* dir : {"Alpha", "beta", "Docs", "Docs/Inner"}) {
      folder_.MakeDirectory(dir);
    }
    for (const char* file : {"a.b.c", "file.txt", "FILE2.TXT", "noext",
                             "Docs/Inner/abab", "Docs/Inner/bxbxb"}) {
      folder_.MakeFile(file);
    }
  }

  void TearDown() override {
    std::error_code error;
    if (!saved_.empty()) fs::current_path(saved_, error);
  }

  // Makes the fixture the current directory until the test ends.
  void EnterFixture() {
    saved_ = fs::current_path();
    fs::current_path(Native(posix_));
  }

  std::string Win(const std::string& relative) const {
    return relative.empty() ? win_ : win_ + "\\" + relative;
  }

  FixtureFolder folder_{"tavrin-fs"};
  std::string posix_;  // the fixture as a POSIX path
  std::string win_;    // the same in Windows form, Z:\...
  fs::path saved_;
};

TEST_F(FileSystemTest, PathExistsResolvesAsWindowsDoes) {
  struct Case {
    const char* relative;
    bool exists;
  };
  const Case cases[] = {
      {"", true},
      {"Alpha", true},
      {"ALPHA", true},  // letter case does not matter
      {"docs\\INNER", true},
      {"Docs/Inner", true},  // both separators
      {"Alpha\\", true},     // a directory with a trailing separator
      {"Alpha.", true},      // trailing dots are dropped
      {"file.txt", true},
      {"FILE.TXT", true},
      {"file.txt\\", false},  // a file is no directory
      {"nothere", false},
      {"Alpha\\..\\beta", true},
      {"nothere\\..\\beta", true},  // ".." is applied before the lookup
      {"Docs\\Inner\\..\\..\\noext", true},
      {"*", false},  // wildcards name nothing
      {"file?.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Win(c.relative));
    EXPECT_EQ(PathExists(OemText(Win(c.relative))), c.exists);
  }
  EXPECT_TRUE(PathExists(OemText("Z:\\")));
  EXPECT_FALSE(PathExists(OemText("")));
}

// Names found in another letter case come from the folder's entries; each
// change to the folder shows at once, however quickly the changes follow
// one another (within one tick of the clock that stamps them).
TEST_F(FileSystemTest, PathExistsSeesEveryChangeOfAFolderAtOnce) {
  const fs::path base = Native(posix_);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(PathExists(OemText(Win("CHANGING"))));
    fs::create_directory(base / "Changing");
    EXPECT_TRUE(PathExists(OemText(Win("CHANGING"))));
    EXPECT_TRUE(PathExists(OemText(Win("changing\\"))));
    // Out and another in: the same number of entries and of links.
    fs::remove(base / "Changing");
    fs::create_directory(base / "Other");
    EXPECT_FALSE(PathExists(OemText(Win("CHANGING"))));
    EXPECT_TRUE(PathExists(OemText(Win("OTHER"))));
    fs::rename(base / "Other", base / "cHANGING");
    EXPECT_TRUE(PathExists(OemText(Win("Changing"))));
    EXPECT_FALSE(PathExists(OemText(Win("other"))));
    fs::remove(base / "cHANGING");
  }
}

// One pass over many paths gives PathExists's answers, for the first path
// in a folder and for the later ones, which it may answer from one look at
// the folder: each case is asked twice, in one pass over the whole table.
TEST_F(FileSystemTest, AnExistencePassAnswersAsPathExists) {
  ASSERT_TRUE(folder_.MakeDirectoryLink("ToAlpha", "Alpha"));
  ASSERT_TRUE(folder_.MakeDirectoryLink("Docs/Up", "beta"));
#ifndef _WIN32
  std::error_code error;
  fs::create_symlink(posix_ + "/file.txt", posix_ + "/ToFile", error);
  ASSERT_FALSE(error);
  fs::create_symlink(posix_ + "/nowhere", posix_ + "/Dangling", error);
  ASSERT_FALSE(error);
#endif
  struct Case {
    const char* relative;
    bool exists;
  };
  const Case cases[] = {
      {"Alpha", true},
      {"ALPHA", true},
      {"alpha\\", true},
      {"file.txt", true},
      {"File.Txt", true},
      {"file.txt\\", false},  // a file is no directory
      {"nothere", false},
      {"nothere\\", false},
      {"Alpha.", true},  // trailing dots are dropped
      {"Alpha\\..\\beta", true},
      {"file?.txt", false},  // wildcards name nothing
      {"ToAlpha", true},     // a link to a directory
      {"toalpha\\", true},
      {"Docs\\Inner", true},
      {"DOCS\\inner\\abab", true},
      {"docs\\Inner\\ABAB\\", false},
      {"Docs\\Inner\\gone", false},
      {"Docs\\Up\\", true},
      {"Docs\\nothere\\abab", false},  // below a folder that is missing
      {"dOCS\\iNNER\\bxbxb", true},    // below one in another letter case
      {"DOCS\\INNER\\BXBXB", true},
#ifndef _WIN32
      {"ToFile", true},  // a link to a file
      {"ToFile\\", false},
      {"Dangling", false},  // a link that leads nowhere
      {"dangling", false},
#endif
  };
  const std::unique_ptr<PathExistencePass> pass = NewPathExistencePass();
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Win(c.relative) + " round " + std::to_string(round));
      EXPECT_EQ(PathExists(OemText(Win(c.relative))), c.exists);
      EXPECT_EQ(pass->Exists(OemText(Win(c.relative))), c.exists);
    }
  }
  EXPECT_TRUE(pass->Exists(OemText("Z:\\")));
  EXPECT_FALSE(pass->Exists(OemText("")));
}

#ifndef _WIN32
// Two entries whose names differ only in letter case (a folder and a file,
// which a Linux folder may hold): a name of neither case is the one the
// name-by-name lookup meets first, for a pass as for PathExists, whichever
// that is on this file system.
TEST_F(FileSystemTest, AnExistencePassMeetsTwinsByCaseAsPathExists) {
  folder_.MakeDirectory("Twins/Twin");
  folder_.MakeFile("Twins/TWIN");
  const char* const names[] = {"Twins\\twin",   "Twins\\twin\\", "Twins\\tWIN",
                               "Twins\\Twin\\", "Twins\\TWIN\\", "Twins\\TWIN"};
  const std::unique_ptr<PathExistencePass> pass = NewPathExistencePass();
  for (int round = 0; round < 2; ++round) {
    for (const char* name : names) {
      SCOPED_TRACE(Win(name) + " round " + std::to_string(round));
      EXPECT_EQ(pass->Exists(OemText(Win(name))),
                PathExists(OemText(Win(name))));
    }
  }
  EXPECT_TRUE(pass->Exists(OemText(Win("Twins\\Twin\\"))));
  EXPECT_FALSE(pass->Exists(OemText(Win("Twins\\TWIN\\"))));
}

// A folder that may be read but not searched lists its names, yet none of
// them can be looked up: none exists for PathExists, nor for a pass.
TEST_F(FileSystemTest, AnExistencePassFindsNothingInAFolderItCannotSearch) {
  if (geteuid() == 0) GTEST_SKIP() << "root searches every folder";
  folder_.MakeDirectory("Locked/inner");
  folder_.MakeFile("Locked/f");
  fs::permissions(Native(posix_ + "/Locked"), fs::perms::owner_read,
                  fs::perm_options::replace);
  const std::unique_ptr<PathExistencePass> pass = NewPathExistencePass();
  for (const char* relative : {"Locked\\inner", "Locked\\f", "Locked\\F"}) {
    SCOPED_TRACE(relative);
    EXPECT_FALSE(PathExists(OemText(Win(relative))));
    EXPECT_FALSE(pass->Exists(OemText(Win(relative))));
  }
  EXPECT_TRUE(pass->Exists(OemText(Win("Locked"))));
  fs::permissions(Native(posix_ + "/Locked"), fs::perms::owner_all,
                  fs::perm_options::replace);
}
#endif

// A pass answers from what it saw of a folder while it ran; the next pass
// sees every change made before it, however soon after the last one.
TEST_F(FileSystemTest, AnExistencePassSeesTheChangesMadeBeforeIt) {
  const fs::path base = Native(posix_);
  // Each answer is taken after another path in the folder, so that the
  // pass has looked at the folder as a whole.
  const auto exists = [this](const char* relative) {
    const std::unique_ptr<PathExistencePass> pass = NewPathExistencePass();
    pass->Exists(OemText(Win("Alpha")));
    pass->Exists(OemText(Win("beta")));
    return pass->Exists(OemText(Win(relative)));
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(exists("CHANGING"));
    fs::create_directory(base / "Changing");
    EXPECT_TRUE(exists("CHANGING"));
    EXPECT_TRUE(exists("changing\\"));
    fs::remove(base / "Changing");
    fs::create_directory(base / "Other");
    EXPECT_FALSE(exists("CHANGING"));
    EXPECT_TRUE(exists("OTHER"));
    fs::rename(base / "Other", base / "cHANGING");
    EXPECT_TRUE(exists("Changing"));
    EXPECT_FALSE(exists("other"));
    fs::remove(base / "cHANGING");
  }
}

TEST_F(FileSystemTest, FindFilesMatchesPatternsWithoutRegardToCase) {
  struct Case {
    const char* searchPath;
    const char* listing;
  };
  const Case cases[] = {
      {"*", ". .. a.b.c Alpha/ beta/ Docs/ file.txt FILE2.TXT noext"},
      {"*.*", ". .. a.b.c Alpha/ beta/ Docs/ file.txt FILE2.TXT noext"},
      {"*.", ". .. a.b.c Alpha/ beta/ Docs/ file.txt FILE2.TXT noext"},
      {"*.TXT", "file.txt FILE2.TXT"},
      {"file?.txt", "FILE2.TXT"},
      {"?LPHA", "Alpha/"},
      {"alpha", "Alpha/"},
      {"*a*", "a.b.c Alpha/ beta/"},
      {"*.c", "a.b.c"},
      {"a.*", "a.b.c"},
      {"noext.*", "noext"},  // an empty extension matches ".*"
      {"?", "."},
      {"??", ".."},
      {"*?", ""},  // a "?" after a star finds nothing
      {"nothere*", ""},
      {"Docs\\*", ". .. Inner/"},
      {"docs/*", ". .. Inner/"},
      {"DOCS\\INNER\\*", ". .. abab bxbxb"},
      // After a star the search resumes at the next place that fits, but a
      // mask ending in "?" gets no second try.
      {"Docs\\Inner\\*b", "abab bxbxb"},
      {"Docs\\Inner\\*ab", "abab"},
      {"Docs\\Inner\\*x?", ""},
      {"Docs\\Inner\\*a?", ""},
      {"Docs\\Inner\\*x?x?", "bxbxb"},
      {"Docs\\..\\F*", "file.txt FILE2.TXT"},
      {"file.txt\\*", ""},  // a file is no directory
      {"nothere\\*", ""},
      {"Alpha\\", ""},  // no pattern, nothing found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Win(c.searchPath));
    EXPECT_EQ(Listing(FindFiles(OemText(Win(c.searchPath)))), c.listing);
  }
}

TEST_F(FileSystemTest, FindFilesReportsDirectoriesAndFiles) {
  for (const FoundFile& f : FindFiles(OemText(Win("*")))) {
    SCOPED_TRACE(f.name.str());
    const bool directory = f.name.str() == "." || f.name.str() == ".." ||
                           f.name.str() == "Alpha" || f.name.str() == "beta" ||
                           f.name.str() == "Docs";
    EXPECT_EQ(f.IsDirectory(), directory);
  }
}

TEST_F(FileSystemTest, CyrillicNamesCrossInTheOemPage) {
  fs::create_directory(Native(posix_) /
                       fs::u8path(u8"\u041f\u0440\u0438\u0432\u0435\u0442"));
  const std::vector<FoundFile> found = FindFiles(OemText(Win("*")));
  ASSERT_FALSE(found.empty());
  const FoundFile& last = found.back();  // sorted after every Latin name
  EXPECT_TRUE(last.IsDirectory());
  if (OemCodePage() == 866) {
    const std::string oemName = "\x8f\xe0\xa8\xa2\xa5\xe2";
    EXPECT_EQ(last.name.str(), oemName);
    EXPECT_TRUE(PathExists(OemText(Win(oemName))));
    EXPECT_TRUE(PathExists(
        OemText(Win("\xaf\xe0\xa8\xa2\xa5\xe2"))));  // lower case first letter
    EXPECT_EQ(Listing(FindFiles(OemText(Win("\xa8*")))), "");
    EXPECT_EQ(Listing(FindFiles(OemText(Win("?\xe0\x88*")))), oemName + "/");
  } else if (OemCodePage() == 437) {
    // No counterpart in the page: each letter becomes "?".
    EXPECT_EQ(last.name.str(), "??????");
  }
  // A "?" takes one letter, however many bytes the name takes on the disk.
  EXPECT_EQ(Listing(FindFiles(OemText(Win("??????")))), last.name.str() + "/");
}

TEST_F(FileSystemTest, FullPathNameNormalisesWindowsPaths) {
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"Z:\\a\\.\\b\\..\\c", "Z:\\a\\c"},
      {"Z:/a//b/", "Z:\\a\\b\\"},
      {"Z:\\a\\b. . ", "Z:\\a\\b"},
      {"Z:\\a.\\b", "Z:\\a\\b"},
      {"Z:\\a..\\b", "Z:\\a.\\b"},     // inside the path one dot goes
      {"Z:\\a \\b", "Z:\\a \\b"},      // and spaces stay
      {"Z:\\a\\\\b\\", "Z:\\a\\b\\"},  // runs of separators are one
      {"Z:\\a\\b\\", "Z:\\a\\b\\"},
      {"Z:\\a\\b.", "Z:\\a\\b"},
      {"Z:\\x\\a..\\b\\..", "Z:\\x\\a"},  // the name that ends the path
      {"Z:\\a\\b. . \\.", "Z:\\a\\b"},
      {"Z:\\a\\...", "Z:\\a\\"},
      {"Z:\\a\\..\\", "Z:\\"},
      {"Z:\\..\\..", "Z:\\"},
      {"z:\\x", "z:\\x"},
      {"Z:\\", "Z:\\"},
      {"Q:foo",
       "Q:\\foo"},  // another drive's own current directory is its root
      {"\\\\server\\share\\x\\..\\..", "\\\\server\\share\\"},
      {"Z:\\a\\*.*", "Z:\\a\\*.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FullPathName(OemText(c.path)).str(), c.full);
  }
  EXPECT_EQ(FullPathName(OemText("")).str(), "");
}

TEST_F(FileSystemTest, FullPathNameResolvesAgainstTheCurrentDirectory) {
  EnterFixture();
  const std::string parent = win_.substr(0, win_.rfind('\\'));
  struct Case {
    std::string path;
    std::string full;
  };
  const Case cases[] = {
      {"Alpha", Win("Alpha")},
      {"Alpha\\..\\beta\\", Win("beta\\")},
      {".", win_},
      {"..", parent},
      {"Z:", win_ + "\\"},
      {"Z:noext", Win("noext")},
      {"\\x", "Z:\\x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FullPathName(OemText(c.path)).str(), c.full);
  }
  EXPECT_TRUE(PathExists(OemText("Docs\\Inner")));
  EXPECT_EQ(Listing(FindFiles(OemText("Docs\\*"))), ". .. Inner/");
}

// The network share \\srv\pub, holding sub\ and f.txt. Under Wine the run's
// prefix maps it onto the fixture folder's shares/srv/pub (scripts/run-wine
// --share srv\pub); natively the test maps it in the stand-in's drive table.
// Wine keeps a share as a link below a folder of its server, so the server
// is a folder that lists its shares as links, and the share's root lists
// "." and ".." as any folder does.
class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOemFileApis();
#ifdef _WIN32
    root_ = FixtureBase() + "/shares/srv/pub";
#else
    ASSERT_TRUE(own_.Made());
    root_ = own_.Posix();
#endif
    fs::create_directories(Native(root_ + "/sub"));
    std::ofstream(Native(root_ + "/f.txt")) << "x";
#ifdef _WIN32
    if (!PathExists(OemText("\\\\srv"))) {
      GTEST_SKIP() << "this run has no share \\\\srv\\pub "
                      "(scripts/run-wine --share srv\\pub maps one)";
    }
#else
    const std::string table = "\\\\srv\\pub=" + root_ + ",Z=/";
    setenv("TAVRIN_DRIVES", table.c_str(), 1);
#endif
  }

  void TearDown() override {
#ifdef _WIN32
    std::error_code error;
    fs::remove_all(Native(root_), error);
#else
    unsetenv("TAVRIN_DRIVES");
#endif
  }

  std::string root_;  // the share's folder as a POSIX path
#ifndef _WIN32
  FixtureFolder own_{"tavrin-share"};
#endif
};

TEST_F(ShareTest, TheShareAndItsServerExist) {
  struct Case {
    const char* path;
    bool exists;
  };
  const Case cases[] = {
      {"\\\\srv\\pub", true},
      {"\\\\srv\\pub\\", true},
      {"\\\\SRV\\PUB", true},
      {"//srv/pub", true},
      {"\\\\srv\\pub\\sub", true},
      {"\\\\srv\\pub\\sub\\", true},
      {"\\\\srv\\pub\\f.txt", true},
      {"\\\\srv\\pub\\f.txt\\", false},
      {"\\\\srv\\pub\\nothere", false},
      {"\\\\srv\\pub\\sub\\..\\..", true},
      {"\\\\srv", true},  // the folder that holds the server's shares
      {"\\\\srv\\", true},
      {"\\\\", true},  // and the one that holds the servers
      {"\\\\srv\\other", false},
      {"\\\\other", false},
      {"\\\\other\\pub", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathExists(OemText(c.path)), c.exists);
  }
}

TEST_F(ShareTest, TheServerListsItsSharesAndTheShareItsEntries) {
  struct Case {
    const char* searchPath;
    const char* listing;
  };
  const Case cases[] = {
      {"\\\\srv\\pub\\*", ". .. f.txt sub/"},
      {"\\\\SRV\\PUB\\S*", "sub/"},
      {"\\\\srv\\pub\\sub\\..\\*", ". .. f.txt sub/"},
      {"\\\\srv\\*", ". .. pub/"},
      {"\\\\srv\\P*", "pub/"},
      {"\\\\srv\\pub", "pub/"},  // the share's root as its server lists it
      {"\\\\SRV\\PUB", "pub/"},
      {"//srv/pub", "pub/"},
      {"\\\\srv\\x*", ""},
      {"\\\\srv\\pub\\", ""},  // no pattern, nothing found
      {"\\\\srv", ""},
      {"\\\\*", ""},  // the servers are not listed
      {"\\\\other\\*", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchPath);
    EXPECT_EQ(Listing(FindFiles(OemText(c.searchPath))), c.listing);
  }
  // A share leads elsewhere, as a link does; what is in it does not.
  const std::vector<FoundFile> share = FindFiles(OemText("\\\\srv\\pub"));
  ASSERT_EQ(share.size(), 1u);
  EXPECT_TRUE(share.front().IsLink());
  const std::vector<FoundFile> sub = FindFiles(OemText("\\\\srv\\pub\\sub"));
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_FALSE(sub.front().IsLink());
}

TEST_F(ShareTest, TheDirectoryListingReadsTheServerAndTheShare) {
  const DirectoryListing& listing = SystemDirectoryListing();
  const std::vector<ListedDirectory> shares =
      listing.ListDirectories(OemText("\\\\srv"), OemText("*"));
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares.front().name.str(), "pub");
  EXPECT_TRUE(shares.front().link);
  EXPECT_EQ(listing.List(OemText("\\\\srv"), OemText("*"), EntryKind::Files),
            std::vector<OemText>{});
  EXPECT_EQ(listing.List(OemText("\\\\srv\\pub"), OemText("*"),
                         EntryKind::Directories),
            std::vector<OemText>{OemText("sub")});
  EXPECT_EQ(
      listing.List(OemText("\\\\srv\\pub\\"), OemText("*"), EntryKind::Files),
      std::vector<OemText>{OemText("f.txt")});
}

TEST_F(ShareTest, FullPathNameKeepsTheShareAsTheRoot) {
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"\\\\srv\\pub\\..", "\\\\srv\\pub\\"},
      {"\\\\srv\\pub\\sub\\..\\..", "\\\\srv\\pub\\"},
      {"//srv/pub", "\\\\srv\\pub"},
      {"\\\\srv\\pub\\", "\\\\srv\\pub\\"},
      {"\\\\srv\\", "\\\\srv\\"},
      {"\\\\srv", "\\\\srv"},
      {"\\\\", "\\\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FullPathName(OemText(c.path)).str(), c.full);
  }
}

TEST(DriveTest, DriveZIsAFixedDrive) {
  EXPECT_NE(LogicalDrives() & (1u << 25), 0u);
  EXPECT_EQ(DriveType(OemText("Z:\\")), kDriveFixed);
  EXPECT_EQ(DriveType(OemText("z:")), kDriveFixed);
  EXPECT_EQ(DriveType(OemText("Z:\\tmp")),
            kDriveFixed);  // only the letter counts
  EXPECT_EQ(DriveType(OemText("Z")), 1u);
  EXPECT_EQ(LogicalDrives() & (1u << 16), 0u);
  EXPECT_EQ(DriveType(OemText("Q:\\")), 1u);  // no such root
}

#ifndef _WIN32
// The drive table is the stand-in's own: Wine has its own drive setup.
class DriveTableTest : public FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    const std::string table = "C=" + posix_ + "/,Z=/";
    setenv("TAVRIN_DRIVES", table.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TAVRIN_DRIVES");
    FileSystemTest::TearDown();
  }
};

TEST_F(DriveTableTest, MappedDirectoriesAreDrives) {
  EXPECT_EQ(LogicalDrives(), (1u << 2) | (1u << 25));
  EXPECT_EQ(DriveType(OemText("c:\\")), kDriveFixed);
  EXPECT_EQ(DriveType(OemText("D:\\")), 1u);
  EXPECT_TRUE(PathExists(OemText("C:\\alpha")));
  EXPECT_TRUE(PathExists(OemText("c:\\Docs\\Inner")));
  // A drive's root lists no "." and "..".
  EXPECT_EQ(Listing(FindFiles(OemText("C:\\*"))),
            "a.b.c Alpha/ beta/ Docs/ file.txt FILE2.TXT noext");
  // The current directory is named through the drive that holds it closest.
  EnterFixture();
  EXPECT_EQ(FullPathName(OemText("Alpha")).str(), "C:\\Alpha");
}

TEST_F(DriveTableTest, MalformedEntriesAreSkipped) {
  const std::string table = "1=/x,C=relative,C=" + posix_ + ",Z=/,C=/";
  setenv("TAVRIN_DRIVES", table.c_str(), 1);
  EXPECT_EQ(LogicalDrives(), (1u << 2) | (1u << 25));
  EXPECT_TRUE(
      PathExists(OemText("C:\\file.txt")));  // the first entry for C: counts
}
#endif

}  // namespace
}  // namespace tavrin::platform
