// Environment references: how a reference is taken apart, which variables
// qualify, which of their directories are offered, and what the chosen one
// becomes.
#include "paths/environment_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expansion_fixture.h"
#include "paths/path_expansion.h"
#include "platform/code_page.h"

namespace tavrin::paths {
namespace {

using testing::ScopedVariable;

TEST(EnvironmentReferenceTest, TakesPatternClosingSignAndRest) {
  struct Case {
    const char* text;
    const char* pattern;
    bool closed;
    const char* rest;
  };
  const Case cases[] = {
      {"%windir%\\system32", "windir", true, "\\system32"},
      {"%windir%", "windir", true, ""},
      {"%windir", "windir", false, ""},
      {"%c:\\prog*", "c:\\prog*", false, ""},
      {"x%HOME%\\a%b", "HOME", true, "\\a%b"},  // searched, not anchored
      {"%%HOME%", "HOME", true, ""},            // the first "%" opens nothing
      {"plain", "plain", false, ""},
      {"%", "%", false, ""},
      {"%%", "%%", false, ""},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EnvironmentReference reference = ParseEnvironmentReference(c.text);
    EXPECT_EQ(reference.pattern, c.pattern);
    EXPECT_EQ(reference.closed, c.closed);
    EXPECT_EQ(reference.rest, c.rest);
  }
}

class EnvironmentTargetTest : public testing::ExpansionTest {
 protected:
  // The directory resolved, or "(none)".
  static std::string Resolved(const std::string& text,
                              const std::string& subPath) {
    std::string directory = "(none)";
    // Left as it was on failure, so the text tells both outcomes.
    static_cast<void>(ResolveEnvironmentTarget(
        platform::SystemDirectoryListing(), text, subPath, &directory));
    return directory;
  }
};

TEST_F(EnvironmentTargetTest, TheSubPathFollowsARestOnly) {
  const std::string docs = Dir("docs");
  const ScopedVariable variable("TAVRIN_ENV_DOCS", docs);
  struct Case {
    const char* text;
    const char* subPath;
    std::string directory;
  };
  const Case cases[] = {
      {"%TAVRIN_ENV_DOCS%\\bin", "\\x86", docs + "\\bin\\x86"},
      {"%TAVRIN_ENV_DOCS%", "\\x86", docs},  // no rest: the sub-path is unused
      {"%TAVRIN_ENV_DO%", "", docs},         // closed: the name as a prefix
      {"%tavrin_env_docs%\\", "a", docs + "\\a"},  // names ignore case
      {"%TAVRIN_ENV_DO", "\\x86", "(none)"},       // open: the whole name
      {"%TAVRIN_ENV_DOCS", "\\x86", docs},
      {"%TAVRIN_ENV_DOCSX%", "", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Resolved(c.text, c.subPath), c.directory);
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(EnvironmentTargetTest, AValueMatchingThePatternQualifiesToo) {
  const std::string tools = Dir("tools-folder");
  const ScopedVariable variable("TAVRIN_ENV_SOMETHING", tools);
  // The open pattern is a mask for the whole value.
  EXPECT_EQ(Resolved("%" + folder_.Windows() + "\\tools-*", ""), tools);
  EXPECT_EQ(Resolved("%" + folder_.Windows() + "\\tools", ""), "(none)");
}

TEST_F(EnvironmentTargetTest, APathListOffersEachExistingDirectoryOnce) {
  const std::string bin = Dir("bin");
  const std::string lib = Dir("Lib");
  const std::string upperBin = Path("BIN");  // the same folder by name
  const ScopedVariable variable("TAVRIN_ENV_PATH",
                                lib + ";" + Path("missing") + ";" + bin + ";;" +
                                    upperBin + ";" + lib + ";");
  Answer("menu 1");
  EXPECT_EQ(Resolved("%TAVRIN_ENV_PATH%", ""), lib);
  // Sorted without regard to case: "bin" before "Lib"; "BIN" is the
  // duplicate of "bin" and goes, as does the second "Lib".
  const std::string row = "  \"TAVRIN_ENV_PATH  ";
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"F2, F3\" help=\"\" "
            "breakkeys=0x71,0x72\n" +
                row + bin + "\"\n" + row + lib + "\"\n  -> 1\n");
}

TEST_F(EnvironmentTargetTest, EveryQualifyingVariableIsOfferedAndEscCancels) {
  const std::string one = Dir("one");
  const std::string two = Dir("two");
  const ScopedVariable b("TAVRIN_ENV_MANY_B", two);
  const ScopedVariable a("TAVRIN_ENV_MANY_A", one);
  const ScopedVariable empty("TAVRIN_ENV_MANY_C", "");
  host::TheSettings().SetInt(host::IntSetting::SH_MENU_MODE_EV, 1);
  Answer("menu esc");
  EXPECT_EQ(Resolved("%TAVRIN_ENV_MANY%", ""), "(none)");
  const std::string transcript = Transcript();
  const std::size_t first = transcript.find("TAVRIN_ENV_MANY_A  " + one);
  const std::size_t second = transcript.find("TAVRIN_ENV_MANY_B  " + two);
  ASSERT_NE(first, std::string::npos) << transcript;
  ASSERT_NE(second, std::string::npos) << transcript;
  EXPECT_LT(first, second) << transcript;
  EXPECT_EQ(transcript.find("TAVRIN_ENV_MANY_C"), std::string::npos);
}

TEST_F(EnvironmentTargetTest, ACyrillicDirectoryReachesThePanelIntact) {
  if (platform::AnsiCodePage() != 1251) GTEST_SKIP() << "needs ANSI 1251";
  // "Документы": the folder made by its UTF-8 name, the variable holding
  // it as the system keeps it (ANSI on Windows, UTF-8 elsewhere).
  const std::string utf8Name =
      u8"\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b";
  const std::string ansiPath =
      folder_.Windows() + "\\" + "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB";
  std::filesystem::create_directory(platform::testing::Native(folder_.Posix()) /
                                    std::filesystem::u8path(utf8Name));
#ifdef _WIN32
  const ScopedVariable variable("TAVRIN_ENV_RU", ansiPath);
#else
  const ScopedVariable variable("TAVRIN_ENV_RU",
                                folder_.Windows() + "\\" + utf8Name);
#endif
  std::string directory;
  EXPECT_TRUE(ResolveEnvironmentTarget(platform::SystemDirectoryListing(),
                                       "%TAVRIN_ENV_RU%", "", &directory));
  EXPECT_EQ(directory, ansiPath);
  // The panel gets the OEM form of it, which names the folder.
  platform::OemText oemPath;
  ASSERT_TRUE(
      platform::ConvertAnsiToOem(platform::AnsiText(ansiPath), &oemPath));
  OpenEnvironmentReference(panel_, "%TAVRIN_ENV_RU%", "");
  EXPECT_EQ(PanelDir(standin::Side::Left), oemPath.str());
}

}  // namespace
}  // namespace tavrin::paths
