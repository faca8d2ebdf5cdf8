// The language and help files as the build installs them for the host:
// CRLF line ends throughout, as Windows tools expect, and the Russian files,
// converted to CP866, no longer claim to be written in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace tavrin::host {
namespace {

std::string ReadInstalled(const std::string& name) {
  std::ifstream in(std::string(TAVRIN_PLUGIN_DIR) + "/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* const kInstalled[] = {"Tavrin_eng.lng", "Tavrin_rus.lng",
                                  "TavrinEng.hlf", "TavrinRus.hlf"};

TEST(InstalledTextsTest, EveryLineEndsWithCrlf) {
  for (const char* name : kInstalled) {
    SCOPED_TRACE(name);
    const std::string text = ReadInstalled(name);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // The first line whose end is not CRLF, 0 when there is none.
    std::size_t line = 1, lineFeeds = 0, wrong = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const bool lineFeed = text[at] == '\n';
      const bool crlf =
          at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
      if (wrong == 0 && ((lineFeed && (at == 0 || text[at - 1] != '\r')) ||
                         (text[at] == '\r' && !crlf))) {
        wrong = line;
      }
      if (lineFeed) {
        ++lineFeeds;
        ++line;
      }
    }
    EXPECT_EQ(wrong, 0u) << "a line that does not end with CRLF";
    EXPECT_GT(lineFeeds, 10u);
  }
}

TEST(InstalledTextsTest, RussianFilesDoNotClaimUtf8) {
  for (const char* name : {"Tavrin_rus.lng", "TavrinRus.hlf"}) {
    SCOPED_TRACE(name);
    std::string text = ReadInstalled(name);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
      return static_cast<char>(std::toupper(c));
    });
    for (const char* claim : {"UTF-8", "UTF8"}) {
      EXPECT_EQ(text.find(claim), std::string::npos) << claim;
    }
  }
}

}  // namespace
}  // namespace tavrin::host
