// CmpName's mask rules, checked on the matcher with the upper-case tables of
// two OEM code pages.
#include <gtest/gtest.h>

#include <string>

#include "core/host_core.h"
#include "core/oem_text.h"

namespace {

struct MaskCase {
  const char* pattern;
  const char* name;
  bool skipPath;
  bool matches;
};

TEST(MaskTest, FollowsTheHostsRules) {
  const standin::OemText western(437);
  const MaskCase cases[] = {
      // The documentation's own examples.
      {"f*.ex?", "ftp.exe", false, true},
      {"f*.ex?", "fc.exe", false, true},
      {"f*.ex?", "f.ext", false, true},
      {"f*.ex?", "f.ex", false, false},
      {"*co*", "color.ini", false, true},
      {"*co*", "edit.com", false, true},
      {"[c-ft]*.txt", "config.txt", false, true},
      {"[c-ft]*.txt", "demo.txt", false, true},
      {"[c-ft]*.txt", "faq.txt", false, true},
      {"[c-ft]*.txt", "tips.txt", false, true},
      {"[c-ft]*.txt", "readme.txt", false, false},
      {"[c-ft]*.txt", "g.txt", false, false},
      // Commas in sets are optional; single characters and ranges mix.
      {"[c,x-z]1", "y1", false, true},
      {"[c,x-z]1", "c1", false, true},
      {"[c,x-z]1", "d1", false, false},
      {"[,]", ",", false, false},
      {"[a-]", "-", false, true},
      // A set is one character; an unclosed bracket is an ordinary one.
      {"[ab]", "ab", false, false},
      {"a[b", "a[b", false, true},
      {"a[b", "ab", false, false},
      // Letter case does not count, in patterns, names and ranges.
      {"DOCS*", "docs.txt", false, true},
      {"[A-C]x", "bX", false, true},
      // "*" matches runs of any length, "?" exactly one character.
      {"*", "", false, true},
      {"?", "", false, false},
      {"a*b*c", "aXXbYYc", false, true},
      {"a*b*c", "aXXbYY", false, false},
      {"*.*", "noext", false, false},
      {"a??", "abc", false, true},
      {"a??", "ab", false, false},
      // With skipPath only the part after the last backslash counts.
      {"doc*", "C:\\work\\docs", true, true},
      {"doc*", "C:\\work\\docs", false, false},
      {"C:\\w*", "C:\\work\\docs", false, true},
      {"*", "C:\\dir\\", true, true},
      {"?", "C:\\dir\\", true, false},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name +
                 (c.skipPath ? " (skip path)" : ""));
    EXPECT_EQ(
        standin::MatchMask(c.pattern, c.name, c.skipPath, western.UpperTable()),
        c.matches);
  }
}

TEST(MaskTest, IgnoresCyrillicLetterCaseInTheRussianOemPage) {
  const standin::OemText russian(866);
  const std::string lower = russian.FromUtf8("документы");
  const std::string upper = russian.FromUtf8("ДОКУМЕНТЫ");
  const std::string yo = russian.FromUtf8("ё");
  const std::string capitalYo = russian.FromUtf8("Ё");
  const struct {
    std::string pattern, name;
    bool matches;
  } cases[] = {
      {upper, lower, true},
      {russian.FromUtf8("док*"), upper, true},
      {russian.FromUtf8("[а-я]*"), upper, true},
      {russian.FromUtf8("[А-Я]"), russian.FromUtf8("ж"), true},
      {capitalYo, yo, true},
      {russian.FromUtf8("д?к"), russian.FromUtf8("ДОК"), true},
      {russian.FromUtf8("док"), russian.FromUtf8("дом"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(russian.ToUtf8(c.pattern) + " / " + russian.ToUtf8(c.name));
    EXPECT_EQ(
        standin::MatchMask(c.pattern, c.name, false, russian.UpperTable()),
        c.matches);
  }
}

TEST(OemTextTest, ConvertsBothWaysThroughThePage) {
  const standin::OemText russian(866);
  EXPECT_EQ(russian.FromUtf8("Привет"), "\x8F\xE0\xA8\xA2\xA5\xE2");
  EXPECT_EQ(russian.ToUtf8("\x8F\xE0\xA8\xA2\xA5\xE2"), "Привет");
  const standin::OemText western(437);
  bool lossless = true;
  EXPECT_EQ(western.FromUtf8("Ж", &lossless), "?");
  EXPECT_FALSE(lossless);
  EXPECT_EQ(western.ToUtf8("\x81"), "ü");
  EXPECT_EQ(western.Upper(0x81), 0x9A);  // ü -> Ü in 437
}

}  // namespace
