// The path helpers take texts apart as the system's own do: the expected
// texts are the system's for the same input.
#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::platform {
namespace {

TEST(PathTextTest, RemoveFileSpecClimbsOneElementAndStopsAtTheRoot) {
  struct Case {
    const char* path;
    bool removed;
    const char* rest;
  };
  const Case cases[] = {
      {"C:\\a\\b", true, "C:\\a"},
      {"C:\\a", true, "C:\\"},
      {"C:\\", false, "C:\\"},
      {"C:", false, "C:"},
      {"C:a", true, "C:"},
      {"C:\\a\\", true, "C:\\a"},  // the trailing separator goes first
      {"C:\\a\\\\b", true, "C:\\a\\"},
      {"\\a\\b", true, "\\a"},
      {"\\a", true, "\\"},
      {"\\", false, "\\"},
      {"\\\\server\\share\\dir", true, "\\\\server\\share"},
      {"\\\\server\\share", true, "\\\\server"},
      {"\\\\server", true, "\\\\"},
      {"\\\\", false, "\\\\"},
      {"a\\b", true, "a"},
      {"a", true, ""},  // a single element leaves nothing
      {"", false, ""},
      {"C:/a/b", true, "C:"},  // only "\" separates
      {"a/b", true, ""},
      {"x:\\a:b\\c", true, "x:\\a:b"},
      {"x:\\a:b", true, "x:\\a:"},
      {"C:\\Program Files\\Common Files", true, "C:\\Program Files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    EXPECT_EQ(RemoveFileSpec(&path), c.removed);
    EXPECT_EQ(path, c.rest);
  }
}

TEST(PathTextTest, RemoveFileSpecClimbsToTheRootAndNoFurther) {
  std::string path = "Z:\\one\\two\\three";
  std::string climbed;
  while (RemoveFileSpec(&path)) climbed += path + "|";
  EXPECT_EQ(climbed, "Z:\\one\\two|Z:\\one|Z:\\|");
  EXPECT_EQ(path, "Z:\\");
}

TEST(PathTextTest, FileNameStartsAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\a\\b.txt", "b.txt"},
      {"C:\\a\\b\\", "b\\"},  // a trailing separator stays with the name
      {"C:\\a\\b\\\\", "b\\\\"},
      {"C:\\", "C:\\"},
      {"C:", "C:"},
      {"C:name", "name"},
      {"a/b/c", "c"},
      {"a\\/b", "b"},
      {"name", "name"},
      {"\\\\server\\share", "share"},
      {"\\\\server", "server"},
      {"\\", "\\"},
      {"", ""},
      {"\"C:\\a b\\c\"", "c\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = c.path;
    EXPECT_EQ(path.substr(FileNameStart(path)), c.name);
  }
}

TEST(PathTextTest, UnquoteSpacesDropsOnlyAnEnclosingPair) {
  struct Case {
    const char* path;
    const char* unquoted;
  };
  const Case cases[] = {
      {"\"C:\\Program Files\\x.lnk\"", "C:\\Program Files\\x.lnk"},
      {"C:\\Program Files\\x.lnk", "C:\\Program Files\\x.lnk"},
      {"\"C:\\a", "\"C:\\a"},  // one quote alone stays
      {"C:\\a\"", "C:\\a\""},
      {"\"\"", ""},
      {"\"", ""},
      {"\"a\"b\"", "a\"b"},
      {"\"\"a\"\"", "\"a\""},  // one pair only
      {" \"a\" ", " \"a\" "},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    UnquoteSpaces(&path);
    EXPECT_EQ(path, c.unquoted);
  }
}

// Like the system's helpers, which see a C string, each stops at the first
// NUL.
TEST(PathTextTest, TextsEndAtTheFirstNul) {
  std::string path("C:\\a\\b\0\\c\\d", 11);
  EXPECT_TRUE(RemoveFileSpec(&path));
  EXPECT_EQ(path, "C:\\a");
  const std::string named("C:\\a\0\\b", 7);
  EXPECT_EQ(FileNameStart(named), 3u);
  std::string quoted("\"a\"\0\"", 5);
  UnquoteSpaces(&quoted);
  EXPECT_EQ(quoted, "a");
}

}  // namespace
}  // namespace tavrin::platform
