// Path compaction to a width, as the system shortens paths for display. The
// expected texts are the system's own for the same path and width.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"

namespace tavrin::platform {
namespace {

// Checks CompactPath against a table of paths, widths and exact results, then against a path with
// a long directory part and a string with a zero byte inside. One loop passes each table row to
// the function and looks at both the text and its length, so a new case needs a row and no new
// code. Rows for one path stand together at growing widths, which shows where the result changes
// form. The tests share only constant data and can run in any order.
struct CompactCase {
  const char* path;
  // One place goes to the terminator, so 19 leaves 18 characters for text. In the first path
  // "\file.txt" takes 9 of them and the ellipsis 3, which leaves 6 for the start of the path:
  // "C:\Pro...\file.txt".
  unsigned maxChars;  // including the terminator
  // When the ellipsis, separator and name together do not fit, the name is cut and gets an
  // ellipsis of its own. For "C:\a\verylongfilename.extension" a maxChars of 31 just holds the 4 +
  // 26 characters; at 30 there is room for 29, so 4 + 22 + 3 leaves
  // "...\verylongfilename.exten...".
  const char* expected;
};

// Widths from nothing to past the length: the file name kept behind an
// ellipsis while it fits, then cut itself; "/" and ":" separate too; a
// trailing separator stays with the last name; a path as long as the room
// (maxChars - 1) is still shortened, one shorter is kept whole.
const CompactCase kCases[] = {
    {"C:\\Program Files\\Common Files\\file.txt", 0, ""},
    {"C:\\Program Files\\Common Files\\file.txt", 1, ""},
    {"C:\\Program Files\\Common Files\\file.txt", 2, "."},
    {"C:\\Program Files\\Common Files\\file.txt", 4, "..."},
    {"C:\\Program Files\\Common Files\\file.txt", 5, "...\\"},
    {"C:\\Program Files\\Common Files\\file.txt", 7, "...\\.."},
    {"C:\\Program Files\\Common Files\\file.txt", 8, "...\\..."},
    {"C:\\Program Files\\Common Files\\file.txt", 9, "...\\f..."},
    {"C:\\Program Files\\Common Files\\file.txt", 19, "C:\\Pro...\\file.txt"},
    {"C:\\Program Files\\Common Files\\file.txt", 37,
     "C:\\Program Files\\Common ...\\file.txt"},
    {"C:\\Program Files\\Common Files\\file.txt", 38,
     "C:\\Program Files\\Common F...\\file.txt"},
    {"C:\\Program Files\\Common Files\\file.txt", 39,
     "C:\\Program Files\\Common Fi...\\file.txt"},
    {"abcdefghijklmnop", 0, ""},
    {"abcdefghijklmnop", 1, ""},
    {"abcdefghijklmnop", 2, "."},
    {"abcdefghijklmnop", 4, "..."},
    {"abcdefghijklmnop", 5, "a..."},
    {"abcdefghijklmnop", 7, "abc..."},
    {"abcdefghijklmnop", 8, "abcd..."},
    {"abcdefghijklmnop", 9, "abcde..."},
    {"abcdefghijklmnop", 15, "abcdefghijk..."},
    {"abcdefghijklmnop", 16, "abcdefghijkl..."},
    {"abcdefghijklmnop", 17, "abcdefghijklm..."},
    {"\\\\server\\share\\folder\\file.ext", 0, ""},
    {"\\\\server\\share\\folder\\file.ext", 1, ""},
    {"\\\\server\\share\\folder\\file.ext", 2, "."},
    {"\\\\server\\share\\folder\\file.ext", 4, "..."},
    {"\\\\server\\share\\folder\\file.ext", 5, "...\\"},
    {"\\\\server\\share\\folder\\file.ext", 7, "...\\.."},
    {"\\\\server\\share\\folder\\file.ext", 8, "...\\..."},
    {"\\\\server\\share\\folder\\file.ext", 9, "...\\f..."},
    {"\\\\server\\share\\folder\\file.ext", 15, "\\\\...\\file.ext"},
    {"\\\\server\\share\\folder\\file.ext", 29,
     "\\\\server\\share\\f...\\file.ext"},
    {"\\\\server\\share\\folder\\file.ext", 30,
     "\\\\server\\share\\fo...\\file.ext"},
    {"\\\\server\\share\\folder\\file.ext", 31,
     "\\\\server\\share\\fol...\\file.ext"},
    {"work/docs/projects/tavrin", 0, ""},
    {"work/docs/projects/tavrin", 1, ""},
    {"work/docs/projects/tavrin", 2, "."},
    {"work/docs/projects/tavrin", 4, "..."},
    {"work/docs/projects/tavrin", 5, ".../"},
    {"work/docs/projects/tavrin", 7, ".../.."},
    {"work/docs/projects/tavrin", 8, ".../..."},
    {"work/docs/projects/tavrin", 9, ".../t..."},
    {"work/docs/projects/tavrin", 12, "w.../tavrin"},
    {"work/docs/projects/tavrin", 24, "work/docs/pro.../tavrin"},
    {"work/docs/projects/tavrin", 25, "work/docs/proj.../tavrin"},
    {"work/docs/projects/tavrin", 26, "work/docs/proje.../tavrin"},
    {"C:\\dir\\", 0, ""},
    {"C:\\dir\\", 1, ""},
    {"C:\\dir\\", 2, "."},
    {"C:\\dir\\", 4, "..."},
    {"C:\\dir\\", 5, "...\\"},
    {"C:\\dir\\", 7, "...\\.."},
    {"C:\\dir\\", 8, "...\\..."},
    {"C:abcdefghij", 0, ""},
    {"C:abcdefghij", 1, ""},
    {"C:abcdefghij", 2, "."},
    {"C:abcdefghij", 4, "..."},
    {"C:abcdefghij", 5, "...:"},
    {"C:abcdefghij", 7, "...:.."},
    {"C:abcdefghij", 8, "...:..."},
    {"C:abcdefghij", 9, "...:a..."},
    {"C:abcdefghij", 11, "...:abc..."},
    {"C:abcdefghij", 12, "...:abcd..."},
    {"C:abcdefghij", 13, "...:abcde..."},
    {"abc\\\\defgh", 0, ""},
    {"abc\\\\defgh", 1, ""},
    {"abc\\\\defgh", 2, "."},
    {"abc\\\\defgh", 4, "..."},
    {"abc\\\\defgh", 5, "...\\"},
    {"abc\\\\defgh", 7, "...\\.."},
    {"abc\\\\defgh", 8, "...\\..."},
    {"abc\\\\defgh", 9, "...\\d..."},
    {"abc\\\\defgh", 10, "...\\defgh"},
    {"abc\\\\defgh", 11, "a...\\defgh"},
    {"x\\", 0, ""},
    {"x\\", 1, ""},
    {"x\\", 2, "."},
    {"x\\", 5, "x\\"},
    {"x\\", 7, "x\\"},
    {"x\\", 8, "x\\"},
    {"x\\", 9, "x\\"},
    {"C:\\a\\verylongfilename.extension", 0, ""},
    {"C:\\a\\verylongfilename.extension", 1, ""},
    {"C:\\a\\verylongfilename.extension", 2, "."},
    {"C:\\a\\verylongfilename.extension", 4, "..."},
    {"C:\\a\\verylongfilename.extension", 5, "...\\"},
    {"C:\\a\\verylongfilename.extension", 7, "...\\.."},
    {"C:\\a\\verylongfilename.extension", 8, "...\\..."},
    {"C:\\a\\verylongfilename.extension", 9, "...\\v..."},
    {"C:\\a\\verylongfilename.extension", 15, "...\\verylon..."},
    {"C:\\a\\verylongfilename.extension", 30, "...\\verylongfilename.exten..."},
    {"C:\\a\\verylongfilename.extension", 31,
     "...\\verylongfilename.extension"},
    {"C:\\a\\verylongfilename.extension", 32,
     "C...\\verylongfilename.extension"},
    {"D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2", 51,
     "D:\\Projects\\Clients\\Northwind\\Reports\\2...\\finalv2"},
    {"D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2", 59,
     "D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quar...\\finalv2"},
    {"D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2", 60,
     "D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quart...\\finalv2"},
    {"D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2", 61,
     "D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarte...\\finalv2"},
    {"D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2", 62,
     "D:\\Projects\\Clients\\Northwind\\Reports\\2024\\Quarterly\\finalv2"},
    {"C:"
     "\\segment00\\segment01\\segment02\\segment03\\segment04\\segment05\\segme"
     "nt06\\segment07\\segment08\\segment09\\segment10\\segment11\\segment12\\s"
     "egment13\\segment14\\segment15\\segment16\\segment17",
     127,
     "C:"
     "\\segment00\\segment01\\segment02\\segment03\\segment04\\segment05\\segme"
     "nt06\\segment07\\segment08\\segment09\\segment10\\...\\segment17"},
};

TEST(CompactPathTest, ShortensAsTheSystemDoes) {
  for (const CompactCase& c : kCases) {
    // Many rows expect the same short text, such as "...", so a failure can be placed only by its
    // path and width.
    SCOPED_TRACE(std::string(c.path) + " to " + std::to_string(c.maxChars));
    const std::string got = CompactPath(c.path, c.maxChars);
    // A mismatch does not end the loop, so one run reports every row that differs.
    EXPECT_EQ(got, c.expected);
    // The text must leave room for its terminator, hence less than and not equal. Width 0 is
    // compared with 1 instead, because no unsigned size is below 0; the result must then be empty.
    EXPECT_LT(got.size(), c.maxChars > 0 ? c.maxChars : 1u);
  }
}

// The menus' field: 127 characters with the terminator. Directory names
// give way before the file name.
TEST(CompactPathTest, LongDirectoryPartGivesWayToTheFileName) {
  // The two parts have different letters and lengths, so the expected texts show which part lost
  // characters.
  const std::string dirs(60, 'd');
  const std::string file(63, 'e');
  // 3 for the drive and its separator, 60 for the directory, 1 separator and 63 for the file name.
  const std::string path = "Z:\\" + dirs + "\\" + file;  // 127 characters
  // The widths and the substr counts below are worked out from this length, so the test stops here
  // if it is not met.
  ASSERT_EQ(path.size(), 127u);
  // 129 leaves room for 128 characters, one more than the path has, so it comes back unchanged.
  EXPECT_EQ(CompactPath(path, 129), path);
  // Room for 127 equals the path's length, which already forces shortening. The separator and file
  // name take 64 and the ellipsis 3; of the remaining 60 the drive part uses 3, so 57 directory
  // letters stay.
  EXPECT_EQ(CompactPath(path, 128),
            "Z:\\" + dirs.substr(0, 57) + "...\\" + file);
  // One place less costs one more directory letter, 56 instead of 57, while all 63 letters of the
  // file name stay.
  EXPECT_EQ(CompactPath(path, 127),
            "Z:\\" + dirs.substr(0, 56) + "...\\" + file);
}

// A std::string can carry characters past a zero byte; they must count neither towards the length
// nor as the last name.
TEST(CompactPathTest, ReadsUpToTheTerminator) {
  // The explicit length of 19 takes in the zero byte and the 12 characters after it; without it
  // the constructor would stop at the zero and the case would test nothing. The 6 characters
  // before the zero fit in the room of 9, so they come back whole, whereas all 19 would not fit.
  EXPECT_EQ(CompactPath(std::string("C:\\a\\b\0C:\\long\\tail", 19), 10),
            "C:\\a\\b");
}

}  // namespace
}  // namespace tavrin::platform
