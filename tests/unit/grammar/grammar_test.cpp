#include "grammar/grammar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "grammar/ansi_regex_traits.h"
#include "platform/code_page.h"

namespace tavrin::grammar {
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

// Lines with odd white space and long names: what each command makes of
// them. The operand's last character alone decides between the two
// deletions, and white space ends a sub-path only when something follows it.
TEST(ParseCommandTest, OddBlanksAndLongNames) {
  const std::string name(300, 'n');
  const std::string spaced = "my " + std::string(5000, 'd') + " docs";
  const Case cases[] = {
      {"cd:\t", "8||||"},
      {"cd: \t \n", "8||||"},
      {"cd:-work/\t", "5|work/|\t||"},
      {"cd:-work/  ", "5|work/|  ||"},
      {"cd:-  work/", "6|  work/|||"},
      {"cd:-work/ x/", "6|work/ x/|||"},
      {"cd:-work/\t/", "6|work/\t/|||"},
      {"cd:- ", "5|| ||"},
      {"cd:-/", "6|/|||"},
      {"cd:-\\", "5|||\\*|"},
      {"cd::  docs", "1||  docs||"},
      {"cd:: ", "1|| ||"},
      {"cd:+ ", "2|| ||"},
      {"cd:::", "3||||"},
      {"cd::+", "4||||"},
      {"cd:::  ", "3||  ||"},
      {"cd::+ x ", "4|| x ||"},
      {"cd:~", "9||||"},
      {"cd:~ a /", "9| a /|||"},
      {"cd:%", "13||||"},
      {"cd:% x", "13|| x||"},
      {"cd:\\", "7||||"},
      {"cd:\\ ", "7|| ||"},
      {"cd:  x", "14|| x||"},
      {"cd: \\x y", "14|||\\x| y"},
      {"cd: x\t", "14||x\t||"},
      {"cd:docs\\bin \t", "0||docs|\\bin| \t"},
      {"cd:docs\\   ", "0||docs|\\*|   "},
      // A single blank after a sub-path cannot be the arguments, so the name
      // gives up its part from its last blank on.
      {"cd:a b\\c ", "0||a|| b\\c "},
      {"cd:x/a b/c\\d ", "0|x/|a|| b/c\\d "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Parse(c.line), c.expected);
  }
  EXPECT_EQ(Parse("cd:" + name), "0||" + name + "||");
  EXPECT_EQ(Parse("cd:-" + name + "/"), "6|" + name + "/|||");
  EXPECT_EQ(Parse("cd::" + spaced), "1||" + spaced + "||");
  EXPECT_EQ(Parse("cd:w/" + spaced + "\\x -y"), "0|w/|" + spaced + "|\\x| -y");
}

// A long text for a failure message: each run of more than eight equal
// characters written as the character and its length.
std::string Runs(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = text.find_first_not_of(text[i], i);
    if (end == std::string::npos) end = text.size();
    out += end - i > 8 ? "[" + std::string(1, text[i]) + " x" +
                             std::to_string(end - i) + "]"
                       : text.substr(i, end - i);
    i = end;
  }
  return out;
}

// Long lines of one repeated character, and long blank runs before the
// characters that decide a row: each answers, and answers what the short
// form of the same line does.
TEST(ParseCommandTest, LongRunsAnswerWithoutThrowing) {
  const std::string blanks(100000, ' ');
  const std::string slashes(100000, '/');
  const std::string percents(100000, '%');
  const std::string name(100000, 'a');
  std::string slashBlanks;
  std::string nameSlashes;
  for (int i = 0; i < 50000; ++i) {
    slashBlanks += "/ ";
    nameSlashes += "a/";
  }
  struct LongCase {
    std::string line;
    std::string expected;
  };
  const LongCase cases[] = {
      {"cd:-" + std::string(900, ' ') + "/",
       "6|" + std::string(900, ' ') + "/|||"},
      {"cd:-" + blanks + "/", "6|" + blanks + "/|||"},
      {"cd:-" + blanks + "/ ", "5|" + blanks + "/| ||"},
      {"cd:-/" + blanks, "5|/|" + blanks + "||"},
      {"cd:-" + blanks + "x", "5||" + blanks + "x||"},
      {"cd:-" + slashBlanks, "5|" + slashBlanks.substr(0, 99999) + "| ||"},
      {"cd:~" + blanks + "/", "9|" + blanks + "/|||"},
      {"cd:" + blanks, "8||||"},
      {"cd:" + blanks + "x", "14||" + blanks.substr(1) + "x||"},
      {"cd:" + slashes, "fails"},
      {"cd:a" + slashes, "0|a" + slashes + "|||"},
      // Every catalog part is tried before the split gives up.
      {"cd:" + nameSlashes + "\\x ", "0||||"},
      {"cd:%" + percents, "13||" + percents + "||"},
      {"cd:" + name, "0||" + name + "||"},
      {name + ":x", "0||x||"},
      {name, "fails"},
      {"cd:docs\\" + blanks, "0||docs|\\*|" + blanks},
      {"cd:a" + blanks + "\\x ", "0||a" + blanks.substr(1) + "|| \\x "},
      {"cd:" + std::string(100000, '\\'),
       "7|||" + std::string(99999, '\\') + "|"},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 8) + "... (" + std::to_string(c.line.size()) +
                 " characters)");
    std::string result;
    EXPECT_NO_THROW(result = Parse(c.line));
    EXPECT_TRUE(result == c.expected) << Runs(result) << "\ninstead of\n"
                                      << Runs(c.expected);
  }
}

// The grammar as it was first written, the reference for the rewritten row:
// row 8 ended in "\s*" then, which makes the engine give up on a long run of
// blanks before a "/", but it accepted the same lines.
class FirstWrittenGrammar {
 public:
  FirstWrittenGrammar() {
    static const char* const kRows[] = {
        R"(()([\*\?\w\d_].*))", R"((\+)()$)",       R"((:)()$)",
        R"((\-)()$)",           R"((:)([^:\+].*))", R"((\+)([^:\+].*))",
        R"((:\+)(.*))",         R"((::)(.*))",      R"((\-)(.*[^\/]\s*))",
        R"((\-)(.*\/\s*))",     R"((\\)(.*))",      R"((\s*)()$)",
        R"((~)(.*))",           R"((%)(.*))",       R"(( )(.*))",
    };
    static const int kCodes[] = {0, 11, 10, 12, 1, 2,  4, 3,
                                 5, 6,  7,  8,  9, 13, 14};
    for (int i = 0; i < 15; ++i) {
      rows_.push_back({AnsiRegex(std::string(R"(^((?:\w+)|(?::)):)") + kRows[i],
                                 boost::regex::perl),
                       kCodes[i]});
    }
  }

  // Describe() of the line's parse, or "fails"; throws where the engine
  // gives up.
  std::string Parse(const std::string& line) const {
    for (const Row& row : rows_) {
      boost::smatch match;
      if (boost::regex_match(line, match, row.expression)) {
        return std::to_string(row.code) + "|" + Split(match[3].str());
      }
    }
    return "fails";
  }

 private:
  struct Row {
    AnsiRegex expression;
    int code;
  };

  std::string Split(const std::string& operand) const {
    boost::smatch match;
    if (!boost::regex_match(operand, match, split_)) return "|||";
    std::string name = match[2].str();
    if (name.find(':', 2) != std::string::npos) {
      name.erase(0, name.find(':') + 1);
    }
    const std::string subPath = match[3].str() == "\\" ? "\\*" : match[3].str();
    return match[1].str() + "|" + name + "|" + subPath + "|" + match[4].str();
  }

  std::vector<Row> rows_;
  AnsiRegex split_{R"(([^\\]*\/)?([^\/\\]*)?(\\[^\s]*)?(\s+.+)?)",
                   boost::regex::perl};
};

// Compares a line's parse with the first-written grammar's; a line on which
// that grammar gives up must still get an answer.
void ExpectSameParse(const FirstWrittenGrammar& reference,
                     const std::string& line) {
  std::string expected;
  try {
    expected = reference.Parse(line);
  } catch (const std::runtime_error&) {
    EXPECT_NO_THROW(Parse(line)) << line.size() << " characters";
    return;
  }
  EXPECT_EQ(Parse(line), expected) << "line: " << line;
}

// The characters that steer the rows and the split, a letter of the ANSI page
// and the no-break space among them.
const std::string kAlphabet = " \t/\\-:+~%a*\xC4\xA0";

// Every line "cd:" + text for the texts of up to four characters over the
// alphabet.
TEST(ParseCommandTest, ShortLinesParseAsTheFirstWrittenGrammarDoes) {
  const FirstWrittenGrammar reference;
  std::vector<std::size_t> digits;
  for (;;) {
    std::string text;
    for (std::size_t digit : digits) text += kAlphabet[digit];
    ExpectSameParse(reference, "cd:" + text);
    std::size_t i = 0;
    while (i < digits.size() && ++digits[i] == kAlphabet.size())
      digits[i++] = 0;
    if (i == digits.size()) {
      if (digits.size() == 4) break;
      digits.push_back(0);
    }
  }
}

// Longer lines drawn at random (fixed seed) from the alphabet, with runs of
// one character and assorted prefixes.
TEST(ParseCommandTest, RandomLinesParseAsTheFirstWrittenGrammarDoes) {
  const FirstWrittenGrammar reference;
  const std::string prefixes[] = {"cd:", "cc:", "::", "x1:", ":", "", "\xC4:"};
  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::string line = prefixes[random() % 7];
    const std::uint32_t length = random() % 40;
    while (line.size() < length) {
      line.append(1 + random() % 6, kAlphabet[random() % kAlphabet.size()]);
    }
    ExpectSameParse(reference, line);
  }
}

}  // namespace
}  // namespace tavrin::grammar
