// Quoted texts of scenarios and transcripts: Windows paths are read as they
// are written, escapes are read back as the characters Quote wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_format.h"

namespace {

// Checks the line format in both directions: SplitWords turns a line into words, and Quote writes
// a text that SplitWords reads back unchanged. This helper does the split for lines that are
// expected to parse. A refusal is only a non-fatal failure here and whatever the vector holds is
// still returned, so the tests assert the word count before they index.
std::vector<standin::Word> Words(const std::string& line) {
  std::vector<standin::Word> words;
  std::string error;
  EXPECT_TRUE(standin::SplitWords(line, &words, &error)) << error;
  return words;
}

TEST(TextFormatTest, QuotedTextsReadPathsAsWrittenAndEscapesAsCharacters) {
  struct Case {
    const char* line;
    // A std::string, since one case expects a single NUL byte, which a C string would lose.
    std::string text;
  };
  const Case cases[] = {
      // Backslashes before letters that once were escapes are path text.
      {R"("%PLUGINKEY%\tempkeys")", R"(%PLUGINKEY%\tempkeys)"},
      {R"("C:\new\raw\x41")", R"(C:\new\raw\x41)"},
      {R"("a\\b\")", R"(a\\b\)"},
      {R"("say ""hi""")", R"(say "hi")"},
      {R"("one<tab>two<lf>three<cr>")", "one\ttwo\nthree\r"},
      {R"("<x01><x7F><xff>")", std::string("\x01\x7F\xFF", 3)},
      {R"("<x00>")", std::string(1, '\0')},
      // Angle brackets that form no escape stay text.
      {R"("<item> <x1> <xZZ> <TAB> <tab")", "<item> <x1> <xZZ> <TAB> <tab"},
  };
  for (const Case& c : cases) {
    const std::vector<standin::Word> words = Words(c.line);
    ASSERT_EQ(words.size(), 1u) << c.line;
    EXPECT_EQ(words[0].text, c.text) << c.line;
    EXPECT_TRUE(words[0].quoted) << c.line;
  }
}

TEST(TextFormatTest, UnquotedWordsKeepEscapesAsText) {
  const std::vector<standin::Word> words = Words(R"(dir a<tab>b C:\tmp)");
  ASSERT_EQ(words.size(), 3u);
  // The same five characters would become one tab inside quotes.
  EXPECT_EQ(words[1].text, "a<tab>b");
  EXPECT_FALSE(words[1].quoted);
  EXPECT_EQ(words[2].text, R"(C:\tmp)");
}

TEST(TextFormatTest, QuoteWritesWhatSplitWordsReadsBack) {
  const std::string texts[] = {
      R"(Z:\tmp\new\tempkeys)",
      "tab\there\nand\rthere",
      std::string("\x01 bell\x07 del\x7F nul", 16) + std::string(1, '\0'),
      "literal <tab> and <x41> and <lf>",
      "quote \" inside",
      "<",
      "",
  };
  for (const std::string& text : texts) {
    const std::string quoted = standin::Quote(text);
    const std::vector<standin::Word> words = Words(quoted);
    ASSERT_EQ(words.size(), 1u) << quoted;
    EXPECT_EQ(words[0].text, text) << quoted;
  }
  EXPECT_EQ(standin::Quote(R"(C:\tmp)"), R"("C:\tmp")");
  EXPECT_EQ(standin::Quote("a\tb\n"), R"("a<tab>b<lf>")");
  // Only a bracket that would begin an escape is rewritten: read back as it stands, <lf> would
  // turn into a line feed, so its "<" becomes <x3C> and "lf>" follows as plain text.
  EXPECT_EQ(standin::Quote("<lf>"), R"("<x3C>lf>")");
}

TEST(TextFormatTest, UnclosedQuoteIsRefused) {
  std::vector<standin::Word> words;
  std::string error;
  // The line opens a quote before C: and ends without closing it.
  EXPECT_FALSE(standin::SplitWords(R"(dir "C:\tmp)", &words, &error));
  EXPECT_NE(error.find("unclosed"), std::string::npos);
}

}  // namespace
