// The drive table of the file-system stand-in: letters of every drive type
// and network shares mapped to Linux folders, as a Wine prefix maps them
// (its dosdevices links, the drive types of its configuration, and its
// links for \\server\share).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../fixture_folder.h"
#include "platform/file_system.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform {
namespace {

std::string Spelled(const std::vector<posix::Drive>& drives) {
  std::string out;
  for (const posix::Drive& d : drives) {
    if (!out.empty()) out += " ";
    out += d.letter != 0 ? std::string(1, d.letter) : "\\\\" + d.share;
    out += "=" + d.root + ":" + std::to_string(d.type);
  }
  return out;
}

TEST(DriveTableTest, EntriesNameLettersOfEachTypeAndShares) {
  struct Case {
    const char* table;
    const char* drives;
  };
  const Case cases[] = {
      {nullptr, "Z=/:3"},
      {"", "Z=/:3"},
      {"c=/c/,D=/d", "C=/c:3 D=/d:3"},
      {"D:cdrom=/disc,E:floppy=/f,F:network=/n,G:ramdisk=/r,H:hd=/h",
       "D=/disc:5 E=/f:2 F=/n:4 G=/r:6 H=/h:3"},
      {"\\\\srv\\Share=/srv/share/,//other/x=/x",
       "\\\\srv\\Share=/srv/share:4 "
       "\\\\other\\x=/x:4"},
      // Another form, an unknown type, a relative folder: skipped; the
      // first entry for a letter or a share counts.
      {"D:tape=/t,E=rel,1=/one,\\\\srv=/s,\\\\srv\\a\\b=/s,D=/d,d=/e,"
       "\\\\S\\X=/1,\\\\s\\x=/2",
       "D=/d:3 \\\\S\\X=/1:4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table ? c.table : "(unset)");
    EXPECT_EQ(Spelled(posix::ParseDriveTable(c.table)), c.drives);
  }
}

class DriveTableFilesTest : public ::testing::Test {
 protected:
  DriveTableFilesTest() : folder_("tavrin-drives") {}
  void SetUp() override {
    ASSERT_TRUE(folder_.Made());
    folder_.MakeDirectory("disc/music");
    folder_.MakeDirectory("share/docs/old");
    folder_.MakeFile("share/readme.txt");
    const std::string table = "Z=/,D:cdrom=" + folder_.Posix() +
                              "/disc,\\\\server\\public=" + folder_.Posix() +
                              "/share";
    setenv("TAVRIN_DRIVES", table.c_str(), 1);
  }
  void TearDown() override { unsetenv("TAVRIN_DRIVES"); }

  testing::FixtureFolder folder_;
};

TEST_F(DriveTableFilesTest, DrivesHaveTheirTypesAndSharesAreNoLetters) {
  EXPECT_EQ(LogicalDrives(), (1u << 3) | (1u << 25));
  EXPECT_EQ(DriveType(OemText("D:\\")), 5u);
  EXPECT_EQ(DriveType(OemText("Z:\\")), kDriveFixed);
  EXPECT_EQ(DriveType(OemText("E:\\")), 1u);
}

TEST_F(DriveTableFilesTest, SharePathsReachTheirFolders) {
  EXPECT_TRUE(PathExists(OemText("\\\\server\\public")));
  EXPECT_TRUE(PathExists(OemText("\\\\SERVER\\Public\\DOCS\\old\\")));
  EXPECT_TRUE(PathExists(OemText("//server/public/readme.txt")));
  EXPECT_FALSE(PathExists(OemText("\\\\server\\public\\readme.txt\\")));
  EXPECT_FALSE(PathExists(OemText("\\\\server\\private\\docs")));
  EXPECT_FALSE(PathExists(OemText("\\\\other\\public\\docs")));
  std::string names;
  for (const FoundFile& f : FindFiles(OemText("\\\\server\\public\\*"))) {
    names += f.name.str() + (f.IsDirectory() ? "/ " : " ");
  }
  // Below a share's root "." and ".." are listed, as Wine lists them.
  EXPECT_EQ(names, "./ ../ docs/ readme.txt ");
  EXPECT_TRUE(PathExists(OemText("D:\\MUSIC")));
  EXPECT_EQ(FullPathName(OemText("\\\\server\\public\\docs\\..\\x")).str(),
            "\\\\server\\public\\x");
}

}  // namespace
}  // namespace tavrin::platform
