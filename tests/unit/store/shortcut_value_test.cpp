// Shortcut values and their targets, and catalog path helpers: text in,
// text out.
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/catalog_path.h"
#include "store/shortcut_value.h"

namespace tavrin::store {
namespace {

// Runs the text functions behind shortcut values and catalog paths over tables of inputs, with no
// registry or disk involved. Values are split into an active and a passive target, composed and
// classified; paths are trimmed, completed and split at slashes. IsMask is also compared, through
// ExpectSameMask, with a regular expression kept as reference, over every short text of a small
// alphabet and 3000 random longer ones. The tests share only constants, so their order does not
// matter.
TEST(ShortcutValueTest, SplitTargetsReadsTheStoredFormat) {
  struct Case {
    std::string value;
    std::string active;
    bool passivePresent;
    std::string passive;
  };
  // A "|" goes before a line feed: in the row that has both, the line feed stays inside the active
  // path. The line feed separates only where there is no "|", and of several "|" the first counts,
  // so "x|y" stays whole as the passive path.
  const Case cases[] = {
      {"C:\\a|D:\\b", "C:\\a", true, "D:\\b"},
      {"C:\\a|", "C:\\a", true, ""},
      {"C:\\a\nD:\\b", "C:\\a", true, "D:\\b"},
      {"C:\\a|x|y", "C:\\a", true, "x|y"},
      {"C:\\a\nx|y", "C:\\a\nx", true, "y"},
      {"C:\\a", "C:\\a", false, ""},
      {"", "", false, ""},
      {"|D:\\b", "", true, "D:\\b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ShortcutTargets targets = SplitTargets(c.value);
    EXPECT_TRUE(targets.active.present);
    EXPECT_EQ(targets.active.path, c.active);
    // An empty passive target and an absent one have the same path, so the flag tells them apart:
    // "C:\a|" has one, "C:\a" has none.
    EXPECT_EQ(targets.passive.present, c.passivePresent);
    EXPECT_EQ(targets.passive.path, c.passive);
  }
}

TEST(ShortcutValueTest, EachTargetIsClassifiedOnItsOwnText) {
  const ShortcutTargets targets = SplitTargets("%TEMP%\\x|\\\\server\\share");
  EXPECT_EQ(targets.active.kind, TargetKind::Environment);
  EXPECT_EQ(targets.passive.kind, TargetKind::Network);
  EXPECT_EQ(SplitTargets("ftp://host").active.kind, TargetKind::PluginPath);
}

// An empty passive drops the separator, so a stored "C:\a|" comes back from splitting and
// composing as "C:\a". An empty active keeps it, since "D:\b" alone would be read as the active
// path.
TEST(ShortcutValueTest, ComposeWritesNoSeparatorWithoutPassive) {
  EXPECT_EQ(ComposeShortcutValue("C:\\a", ""), "C:\\a");
  EXPECT_EQ(ComposeShortcutValue("C:\\a", "D:\\b"), "C:\\a|D:\\b");
  EXPECT_EQ(ComposeShortcutValue("", "D:\\b"), "|D:\\b");
}

TEST(ShortcutValueTest, ClassifyTarget) {
  struct Case {
    std::string text;
    TargetKind kind;
  };
  // One character or a bracket group before the colon still counts as a drive, while "ab:" is a
  // plugin prefix. Some kinds need a minimum length: two backslashes alone are Local and a third
  // character makes them Network; "%T" is Local, "%TE" is Environment.
  const Case cases[] = {
      {"", TargetKind::Local},
      {"C:\\Windows", TargetKind::Local},
      {"docs\\bin", TargetKind::Local},
      {"C:", TargetKind::Local},
      {"*:\\Games", TargetKind::Local},
      {"?:\\x", TargetKind::Local},
      {"[cd]:\\src", TargetKind::Local},
      {"[c-e]x:\\src", TargetKind::Local},
      {"\\\\server\\share", TargetKind::Network},
      {"\\\\", TargetKind::Local},
      {"\\\\x", TargetKind::Network},
      {"%TEMP%\\x", TargetKind::Environment},
      {"%TE", TargetKind::Environment},
      {"%T", TargetKind::Local},
      {"$HKEY_CURRENT_USER\\Software", TargetKind::Registry},
      {"$H", TargetKind::Local},
      {"ftp:host", TargetKind::PluginPath},
      {"ab:", TargetKind::PluginPath},
      {"network:\\\\x", TargetKind::PluginPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ClassifyTarget(c.text), c.kind);
  }
  // The numbers are part of the stored and exchanged form.
  const std::pair<TargetKind, int> numbers[] = {
      {TargetKind::Local, 0},      {TargetKind::Network, 1},
      {TargetKind::PluginPath, 2}, {TargetKind::Environment, 3},
      {TargetKind::Literal, 4},    {TargetKind::Registry, 5},
  };
  for (const auto& [kind, number] : numbers) {
    EXPECT_EQ(static_cast<int>(kind), number) << "kind numbered " << number;
  }
}

TEST(ShortcutValueTest, IsMask) {
  struct Case {
    std::string text;
    bool mask;
  };
  // Empty brackets are no mask, and a double backslash counts only with a character before it. So
  // the start of a network path does not count, but of three backslashes the first serves as that
  // character.
  const Case cases[] = {
      {"C:\\Windows", false},
      {"C:\\Win*", true},
      {"C:\\Wi?dows", true},
      {"[cd]:\\src", true},
      {"C:\\[]x", false},
      {"C:\\a[x]b", true},
      {"C:\\src\\\\bin", true},
      {"x\\\\", true},
      {"\\\\server\\share", false},
      {"\\\\\\x", true},
      {"", false},
      {"plain name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsMask(c.text), c.mask);
  }
}

// Long texts that make every alternative of the mask test run far: long
// runs before, between and without the characters it looks for.
TEST(ShortcutValueTest, IsMaskAnswersOnLongTexts) {
  const std::string letters(100000, 'a');
  const std::string opens(100000, '[');
  const std::string backslashes(100000, '\\');
  struct Case {
    std::string text;
    bool mask;
  };
  const Case cases[] = {
      {letters, false},
      {std::string(12000, 'a'), false},
      {letters + "\\\\", true},
      {"\\\\" + letters, false},
      {backslashes, true},
      {opens, false},
      {opens + "]", true},
      {"[" + letters, false},
      {"[" + letters + "]", true},
      {letters + "[]", false},
      {"[]" + letters + "]", false},
      {opens + letters, false},
      {letters + "?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 4) + "... (" + std::to_string(c.text.size()) +
                 " characters)");
    // Starts as the wrong answer: if IsMask throws, EXPECT_NO_THROW catches it and the test goes
    // on, and the comparison below must not pass by chance.
    bool mask = !c.mask;
    EXPECT_NO_THROW(mask = IsMask(c.text));
    EXPECT_EQ(mask, c.mask);
  }
}

// The mask expression as it was first written, whose ".+" and "[^]]+" made
// the engine give up on long texts: IsMask must find a mask in every text
// where that one did.
class FirstWrittenMask {
 public:
  bool Finds(const std::string& text) const {
    return boost::regex_search(text, expression_);
  }

 private:
  boost::regex expression_{R"((?:.+\\\\)|(?:\*)|(?:\?)|(?:\[[^]]+\]))",
                           boost::regex::perl};
};

// The reference decides only where it gives an answer. boost::regex_search throws
// std::runtime_error when a match grows too complex, and then all that is asked of IsMask is that
// it does not throw.
void ExpectSameMask(const FirstWrittenMask& reference,
                    const std::string& text) {
  bool expected = false;
  try {
    expected = reference.Finds(text);
  } catch (const std::runtime_error&) {
    EXPECT_NO_THROW(IsMask(text)) << text.size() << " characters";
    return;
  }
  EXPECT_EQ(IsMask(text), expected) << "text: " << text;
}

// The characters the mask test looks for, a line feed and a NUL among them.
const std::string kMaskAlphabet("a\\[]*\n\0", 7);

// Every text of up to six characters over the alphabet.
TEST(ShortcutValueTest, IsMaskAgreesWithTheFirstWrittenExpressionOnShortTexts) {
  const FirstWrittenMask reference;
  // One index into the alphabet for each position, counted up like an odometer whose first
  // position turns fastest. No digits at all give the empty text first; in total the loop covers 1
  // + 7 + 49 + ... + 7^6 = 137257 texts.
  std::vector<std::size_t> digits;
  for (;;) {
    std::string text;
    for (std::size_t digit : digits) text += kMaskAlphabet[digit];
    ExpectSameMask(reference, text);
    std::size_t i = 0;
    // A digit that reaches 7 goes back to 0 and carries into the next. When all have wrapped, i
    // equals the length and a position is added: after {6} comes {0, 0}.
    while (i < digits.size() && ++digits[i] == kMaskAlphabet.size()) {
      digits[i++] = 0;
    }
    if (i == digits.size()) {
      if (digits.size() == 6) break;
      digits.push_back(0);
    }
  }
}

// Longer texts drawn at random (fixed seed) from runs of the alphabet, "*"
// and "?" left out so that the brackets and backslashes decide.
TEST(ShortcutValueTest, IsMaskAgreesWithTheFirstWrittenExpressionOnLongTexts) {
  const FirstWrittenMask reference;
  const std::string alphabet("a\\[]\n\0 ", 7);
  std::mt19937 random(11);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const std::uint32_t length = random() % 300;
    while (text.size() < length) {
      // Whole runs are appended, so a text may pass the drawn length by up to 7: at 298 of 299
      // characters, a run of 8 gives 306.
      text.append(1 + random() % 8, alphabet[random() % alphabet.size()]);
    }
    ExpectSameMask(reference, text);
  }
}

TEST(CatalogPathTest, SlashHelpers) {
  struct Case {
    std::string path, noLeading, noTrailing, leading, trailing;
  };
  const Case cases[] = {
      {"", "", "", "", ""},
      {"/", "", "", "/", "/"},
      {"///", "", "", "///", "///"},
      {"a/b", "a/b", "a/b", "/a/b", "a/b/"},
      {"//a/b//", "a/b//", "//a/b", "//a/b//", "//a/b//"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(TrimLeadingSlashes(c.path), c.noLeading);
    EXPECT_EQ(TrimTrailingSlashes(c.path), c.noTrailing);
    EXPECT_EQ(EnsureLeadingSlash(c.path), c.leading);
    EXPECT_EQ(EnsureTrailingSlash(c.path), c.trailing);
  }
}

TEST(CatalogPathTest, SplitCatalogPath) {
  struct Case {
    std::string path;
    bool trim;
    std::string parent, last;
  };
  // The last part keeps the slash before it. A path that is ".." as a whole gives "../" as its
  // parent, while "/x/.." and "../.." split like other names. Trimming matters for "/a/b/", whose
  // last part is otherwise the bare "/".
  const Case cases[] = {
      {"/a/b", false, "/a", "/b"},   {"b", false, "", "b"},
      {"..", false, "../", ""},      {"", false, "", ""},
      {"/a/b/", false, "/a/b", "/"}, {"/a/b/", true, "/a", "/b"},
      {"b//", true, "", "b//"},      {"/x/..", false, "/x", "/.."},
      {"/a", true, "", "/a"},        {"../..", false, "..", "/.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.trim ? " trimmed" : ""));
    const auto parts = SplitCatalogPath(c.path, c.trim);
    EXPECT_EQ(parts.first, c.parent);
    EXPECT_EQ(parts.second, c.last);
  }
}

}  // namespace
}  // namespace tavrin::store
