// The process's current directory: set through a Windows path, it is what
// relative paths of the file functions resolve against, natively as under
// Wine.
#include <gtest/gtest.h>

#include <string>

#include "fixture_folder.h"
#include "platform/file_system.h"
#include "platform/working_directory.h"

namespace tavrin::platform {
namespace {

using testing::FixtureFolder;

// Puts the current directory back before the fixture goes: a directory that
// is some process's current one cannot be removed on Windows.
class SavedWorkingDirectory {
 public:
  SavedWorkingDirectory() : saved_(WorkingDirectory()) {}
  ~SavedWorkingDirectory() { SetWorkingDirectory(saved_); }
  SavedWorkingDirectory(const SavedWorkingDirectory&) = delete;
  SavedWorkingDirectory& operator=(const SavedWorkingDirectory&) = delete;

 private:
  OemText saved_;
};

class WorkingDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOemFileApis();  // as the host does
    ASSERT_TRUE(folder_.Made());
    folder_.MakeDirectory("Docs/Inner");
    folder_.MakeFile("Docs/note.txt");
  }

  std::string Win(const std::string& relative) const {
    return folder_.Windows() + "\\" + relative;
  }

  FixtureFolder folder_{"tavrin-cwd"};
  SavedWorkingDirectory saved_;  // destroyed before the folder
};

TEST_F(WorkingDirectoryTest, RelativePathsFollowTheDirectorySet) {
  ASSERT_TRUE(SetWorkingDirectory(OemText(Win("Docs"))));
  EXPECT_EQ(WorkingDirectory().str(), Win("Docs"));
  EXPECT_EQ(FullPathName(OemText("Inner")).str(), Win("Docs\\Inner"));
  EXPECT_TRUE(PathExists(OemText("Inner")));
  EXPECT_TRUE(PathExists(OemText("note.txt")));
  EXPECT_FALSE(PathExists(OemText("Docs")));

  // A trailing separator and a relative path are taken as the system takes
  // them.
  ASSERT_TRUE(SetWorkingDirectory(OemText("Inner\\")));
  EXPECT_EQ(WorkingDirectory().str(), Win("Docs\\Inner"));
  ASSERT_TRUE(SetWorkingDirectory(OemText("..\\..")));
  EXPECT_EQ(WorkingDirectory().str(), folder_.Windows());
  EXPECT_TRUE(PathExists(OemText("Docs\\Inner")));
}

TEST_F(WorkingDirectoryTest, WhatIsNoDirectoryLeavesItUnchanged) {
  ASSERT_TRUE(SetWorkingDirectory(OemText(Win("Docs"))));
  for (const std::string& path : {std::string(), Win("Docs\\note.txt"),
                                  Win("missing"), std::string("Q:\\")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(SetWorkingDirectory(OemText(path)));
    EXPECT_EQ(WorkingDirectory().str(), Win("Docs"));
  }
}

}  // namespace
}  // namespace tavrin::platform
