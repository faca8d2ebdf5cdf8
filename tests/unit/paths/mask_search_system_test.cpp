// The directory search over the system's own listings, in a fixture tree
// with two symbolic links back to an ancestor: the walks end, list the
// links and reach through one given in the mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/fixture_folder.h"
#include "paths/mask_search.h"
#include "paths_fixture.h"
#include "platform/directory_listing.h"
#include "platform/file_system.h"

namespace tavrin::paths {
namespace {

using testing::Joined;

// The system's listings, up to a bound: a walk that would not end ends
// with results that show it.
class BoundedListing final : public platform::DirectoryListing {
 public:
  std::vector<platform::OemText> List(const platform::OemText& directory,
                                      const platform::OemText& pattern,
                                      platform::EntryKind kind) const override {
    if (++listings_ > kBound) return {};
    return system_.List(directory, pattern, kind);
  }
  std::vector<platform::ListedDirectory> ListDirectories(
      const platform::OemText& directory,
      const platform::OemText& pattern) const override {
    if (++listings_ > kBound) return {};
    return system_.ListDirectories(directory, pattern);
  }
  bool Exists(const platform::OemText& path) const override {
    return system_.Exists(path);
  }

 private:
  static constexpr int kBound = 1000;
  const platform::DirectoryListing& system_ =
      platform::SystemDirectoryListing();
  mutable int listings_ = 0;
};

class MaskSearchSystemTest : public testing::PathsTest {
 protected:
  void SetUp() override {
    platform::UseOemFileApis();  // as the host does
    ASSERT_TRUE(folder_.Made());
    folder_.MakeDirectory("a/b");
    folder_.MakeDirectory("a/x");
    ASSERT_TRUE(folder_.MakeDirectoryLink("a/b/up", "a"));
    ASSERT_TRUE(folder_.MakeDirectoryLink("a/b/again", "a"));
    root_ = folder_.Windows();
  }

  // The results with the fixture folder's path cut off.
  std::string Relative(const std::vector<std::string>& results) const {
    std::vector<std::string> relative;
    for (const std::string& path : results) {
      relative.push_back(path.rfind(root_, 0) == 0 ? path.substr(root_.size())
                                                   : path);
    }
    return Joined(relative);
  }

  platform::testing::FixtureFolder folder_{"tavrin-walk"};
  std::string root_;
};

TEST_F(MaskSearchSystemTest, WalksListLinksWithoutEnteringThem) {
  const BoundedListing files;
  const MaskMatcher maskMatcher;
  const Matcher matcher(&maskMatcher, &MaskMatcher::AddMatches);
  std::vector<std::string> results;
  MaskSearch(files, platform::OemText("*"), platform::OemText(root_), matcher,
             &results);
  EXPECT_EQ(Relative(results), "\\a \\a\\b \\a\\x \\a\\b\\again \\a\\b\\up");

  results.clear();
  SearchSubPath(files, platform::AnsiText("x"), false,
                platform::AnsiText(root_), &results);
  EXPECT_EQ(Relative(results), "\\a\\x");

  // A link named in the mask is searched in like any directory.
  results.clear();
  SearchSubPath(files, platform::AnsiText("\\a\\b\\up\\\\\\*"), false,
                platform::AnsiText(root_), &results);
  EXPECT_EQ(Relative(results),
            "\\a\\b\\up\\b \\a\\b\\up\\x \\a\\b\\up\\b\\again "
            "\\a\\b\\up\\b\\up");
}

}  // namespace
}  // namespace tavrin::paths
