#include "commands/grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace tavrin::commands {
namespace {

// The canonical text of a parse: code number, then the four parts.
std::string Describe(const ParsedCommand& command) {
  return std::to_string(static_cast<int>(command.Code)) + "|" +
         command.CatalogPart + "|" + command.NamePart + "|" + command.SubPath +
         "|" + command.Arguments;
}

std::string Parse(const std::string& line) {
  ParsedCommand command;
  return ParseCommand(line, &command) ? Describe(command) : "fails";
}

struct Case {
  const char* line;
  const char* expected;  // Describe() of the result, or "fails"
};

TEST(ParseCommandTest, RecognisesEveryCommandAndSplitsItsOperand) {
  const Case cases[] = {
      {"cd:", "8||||"},
      {"cd:   ", "8||||"},
      {"cd:docs", "0||docs||"},
      {"cd:work/docs", "0|work/|docs||"},
      {"cd:work/", "0|work/|||"},
      {"cd:a/b/docs", "0|a/b/|docs||"},
      {"cd:cc:docs", "0||docs||"},
      {"cd:c:\\data", "0||c:|\\data|"},
      {"cd:docs\\", "0||docs|\\*|"},
      {"cd:docs\\bin\\tool.exe -x", "0||docs|\\bin\\tool.exe| -x"},
      {"cd:docs\\bin  -x y", "0||docs|\\bin|  -x y"},
      {"cd:my docs", "0||my docs||"},
      {"cd:*s", "0||*s||"},
      {"cd:?oc", "0||?oc||"},
      {"cd:_x", "0||_x||"},
      {"cd:7up", "0||7up||"},
      {"cc:docs", "0||docs||"},
      {"go:docs", "0||docs||"},
      {"::docs", "0||docs||"},
      {"cd::docs", "1||docs||"},
      {"cd:+docs", "2||docs||"},
      {"cd:::docs", "3||docs||"},
      {"cd::+docs", "4||docs||"},
      {"cd::work/docs", "1|work/|docs||"},
      {"cd::", "10||||"},
      {"cd:+", "11||||"},
      {"cd:-docs", "5||docs||"},
      {"cd:-work/docs", "5|work/|docs||"},
      {"cd:-work/", "6|work/|||"},
      {"cd:-work/ ", "5|work/| ||"},
      {"cd:-", "12||||"},
      {"cd:~temp", "9||temp||"},
      {"cd:%TEMP%", "13||TEMP%||"},
      {"cd: notepad", "14||notepad||"},
      {"cd:\\x", "7||x||"},
      {"cd:++x", "fails"},
      {"cd:+:x", "fails"},
      {"cd:.x", "fails"},
      {"cd:/x", "fails"},
      {"cd:$x", "fails"},
      {"docs", "fails"},
      {"", "fails"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Parse(c.line), c.expected);
  }
}

TEST(ParseCommandTest, ColonRuleDropsAPrefixButKeepsADrive) {
  const Case cases[] = {
      {"cd:c:", "0||c:||"},         // colon at 1: a drive
      {"cd:ab:docs", "0||docs||"},  // colon at 2: a prefix
      {"cd:cc:", "0||||"},          // the prefix alone leaves nothing
      {"cd:cc:a:b", "0||a:b||"},    // only up to the first colon
      {"cd:c:x:y", "0||x:y||"},     // a later colon counts; cut at the first
      {"cd:work/cc:docs", "0|work/|docs||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Parse(c.line), c.expected);
  }
}

TEST(ParseCommandTest, OperandThatDoesNotSplitLeavesThePartsEmpty) {
  // White space after a sub-path must be followed by an argument.
  EXPECT_EQ(Parse("cd:docs\\bin "), "0||||");
  EXPECT_EQ(Parse("cd:~a\\b "), "9||||");
}

TEST(ParseCommandTest, MatchingIsCaseSensitiveOnlyInsideNames) {
  EXPECT_EQ(Parse("CD:Docs"), "0||Docs||");
  EXPECT_EQ(Parse("Cd:-Work/"), "6|Work/|||");
}

TEST(ParseCommandTest, FailureLeavesTheOutputUntouched) {
  ParsedCommand command;
  command.NamePart = "kept";
  EXPECT_FALSE(ParseCommand("cd:$x", &command));
  EXPECT_EQ(command.NamePart, "kept");
}

// Letters of the ANSI page are word characters: a name may begin with one
// and the prefix may be one. 0xC4 is a letter in every Latin and Cyrillic
// page; 0xD7 is a letter (Ch) in 1251 and the multiplication sign in 1252.
TEST(ParseCommandTest, WordCharactersFollowTheAnsiCodePage) {
  const unsigned page = platform::AnsiCodePage();
  SCOPED_TRACE(page);
  EXPECT_EQ(Parse("cd:\xC4ocs"), "0||\xC4ocs||");
  if (page == 1251) {
    EXPECT_EQ(Parse("cd:\xD7\xE0\xF1"), "0||\xD7\xE0\xF1||");
    EXPECT_EQ(Parse("\xEA\xE4:docs"), "0||docs||");
  }
  if (page == 1252) {
    EXPECT_EQ(Parse("cd:\xD7x"), "fails");
    EXPECT_EQ(Parse("cd:\xB2x"), "0||\xB2x||");  // superscript two is a digit
  }
  if (page == 1251 || page == 1252) {
    EXPECT_EQ(Parse("cd:\xAB x"), "fails");  // a guillemet is punctuation
    // The no-break space is white space: it ends a sub-path.
    EXPECT_EQ(Parse("cd:docs\\bin\xA0-x"), "0||docs|\\bin|\xA0-x");
  }
}

}  // namespace
}  // namespace tavrin::commands
