#include "ui/menu_columns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace tavrin::ui {
namespace {

TEST(ColumnWidthTest, OneMoreThanTheLongestTextUpToFifty) {
  const std::size_t cases[][2] = {{0, 0},   {1, 1},   {2, 3},   {10, 11},
                                  {49, 50}, {50, 51}, {51, 50}, {200, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(ColumnWidth(c[0]), c[1]);
  }
}

// The OEM bytes Fit gives for ANSI bytes.
std::string FitBytes(std::string_view ansi, std::size_t maxChars) {
  return Fit(platform::AnsiView(ansi), maxChars).str();
}

// A path of 200 characters: folders, then a file name.
std::string LongPath() {
  std::string path = "C:\\";
  for (int i = 0; i <= 20; ++i) {
    path +=
        "folder" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\\";
  }
  return path + "xxxx.txt";
}

TEST(FitTest, KeepsWhatFitsAndCompactsTheRestInsideTheLimit) {
  const std::string path = LongPath();
  ASSERT_EQ(path.size(), 200u);
  EXPECT_EQ(FitBytes("docs", 127), "docs");
  EXPECT_EQ(FitBytes(path.substr(0, 127), 127), path.substr(0, 127));
  // The system's compaction keeps the drive and the first folders, an
  // ellipsis and the file name, in at most 126 characters.
  EXPECT_EQ(
      FitBytes(path, 127),
      "C:"
      "\\folder00\\folder01\\folder02\\folder03\\folder04\\folder05\\folder06\\"
      "folder07\\folder08\\folder09\\folder10\\folder11\\fol...\\xxxx.txt");
  EXPECT_EQ(
      FitBytes(
          "C:"
          "\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\m\\n\\o\\p\\q\\r\\s\\t\\u\\v\\"
          "w\\x\\y\\z\\"
          "aa\\bb\\cc\\dd\\ee\\ff\\gg\\hh\\ii\\jj\\kk\\ll\\mm\\nn\\oo\\pp\\qq\\"
          "rr\\ss\\tt\\"
          "uu\\vv\\ww\\xx\\yy\\zz\\tool.exe",
          60),
      "C:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\m\\n\\o\\p\\q\\r\\s\\t\\u\\v\\.."
      ".\\tool.exe");
  const std::string name(130, 'n');
  EXPECT_EQ(FitBytes(name, 127), std::string(123, 'n') + "...");
}

// The host draws OEM text: a column is converted before it is placed, and a
// compacted one keeps its OEM letters. 0xC4 is Cyrillic De in 1251 (0x84 in
// 866) and A with diaeresis in 1252 (0x8E in 437 and 850).
TEST(FitTest, GivesTheOemFormOfTheText) {
  const unsigned ansi = platform::AnsiCodePage();
  const unsigned oem = platform::OemCodePage();
  SCOPED_TRACE(std::to_string(ansi) + "/" + std::to_string(oem));
  char expected = 0;
  if (ansi == 1251 && oem == 866) expected = '\x84';
  if (ansi == 1252 && (oem == 437 || oem == 850)) expected = '\x8E';
  if (expected == 0) GTEST_SKIP() << "no case for these code pages";
  EXPECT_EQ(FitBytes("\xC4ocs", 127), std::string(1, expected) + "ocs");
  const std::string path = "C:\\" + std::string(40, 'a') + "\\" +
                           std::string(40, 'b') + "\\\xC4.txt";
  const std::string fitted = FitBytes(path, 30);
  EXPECT_LE(fitted.size(), 29u) << fitted;
  EXPECT_EQ(fitted.substr(fitted.size() - 5), std::string(1, expected) + ".txt")
      << fitted;
}

// Rows laid out from a table of texts, one vector per column.
class LayoutTest : public ::testing::Test {
 protected:
  platform::AnsiView Column0(std::size_t i) const {
    return platform::AnsiView(texts_[0][i]);
  }
  platform::AnsiView Column1(std::size_t i) const {
    return platform::AnsiView(texts_[1][i]);
  }
  platform::AnsiView Column2(std::size_t i) const {
    return platform::AnsiView(texts_[2][i]);
  }

  std::vector<std::string> Lay(std::vector<std::vector<std::string>> texts) {
    texts_ = std::move(texts);
    MenuColumns columns;
    if (!texts_.empty()) columns.Add(ColumnText(this, &LayoutTest::Column0));
    if (texts_.size() > 1) columns.Add(ColumnText(this, &LayoutTest::Column1));
    if (texts_.size() > 2) columns.Add(ColumnText(this, &LayoutTest::Column2));
    std::vector<far::FarMenuItem> rows(texts_[0].size(), far::FarMenuItem{});
    columns.Fill(rows.data(), rows.size());
    std::vector<std::string> result;
    for (const auto& row : rows) {
      const void* end = std::memchr(row.Text, '\0', sizeof row.Text);
      EXPECT_NE(end, nullptr) << "a row without its terminator";
      result.emplace_back(row.Text,
                          end ? static_cast<const char*>(end) - row.Text : 0);
    }
    return result;
  }

  std::vector<std::vector<std::string>> texts_;
};

TEST_F(LayoutTest, TwoColumnsPutTheSecondAfterTheFirstColumnsWidth) {
  // Longest first text 4: width 5, the second column at 6.
  EXPECT_EQ(Lay({{"docs", "a"}, {"C:\\docs", "D:\\"}}),
            (std::vector<std::string>{"docs  C:\\docs", "a     D:\\"}));
  // Longest first text 1: width 1, the second column at 2.
  EXPECT_EQ(Lay({{"a", "b"}, {"x", "y"}}),
            (std::vector<std::string>{"a x", "b y"}));
}

TEST_F(LayoutTest, ThreeColumnsTakeBothWidths) {
  // Catalogs longest 4 (width 5), names longest 3 (width 4): names at 5,
  // values at 9.
  EXPECT_EQ(Lay({{"work", ""}, {"doc", "ab"}, {"C:\\d", "E:\\"}}),
            (std::vector<std::string>{"work doc C:\\d", "     ab  E:\\"}));
}

TEST_F(LayoutTest, LongFirstColumnIsCutWhereTheNextBegins) {
  const std::string catalog(60, 'c');
  const auto rows = Lay({{catalog, "w"}, {"docs", "x"}});
  EXPECT_EQ(rows[0], std::string(51, 'c') + "docs");
  EXPECT_EQ(rows[1], "w" + std::string(50, ' ') + "x");
}

TEST_F(LayoutTest, EveryColumnStaysInsideTheField) {
  // Each long column is compacted to its own limit and overwritten by the
  // next from its start on: the last one ends the text inside the field.
  const std::string longText(200, 'v');
  const std::string expected = std::string(123, 'v') + "...";
  EXPECT_EQ(Lay({{longText}}), std::vector<std::string>{expected});
  EXPECT_EQ(Lay({{longText}, {longText}}), std::vector<std::string>{expected});
  EXPECT_EQ(Lay({{longText}, {longText}, {longText}}),
            std::vector<std::string>{expected});
  EXPECT_EQ(Lay({{longText}, {"n"}, {longText}}),
            std::vector<std::string>{std::string(50, 'v') + "n" +
                                     std::string(72, 'v') + "..."});
}

}  // namespace
}  // namespace tavrin::ui
