// The process environment and the expansion of %NAME% references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/environment.h"

namespace tavrin::platform {
namespace {

// The environment's entries as their bytes.
std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  for (const AnsiText& entry : EnvironmentEntries()) {
    entries.push_back(entry.str());
  }
  return entries;
}

// Checks that EnvironmentEntries and ExpandEnvironmentText reflect the live process environment.
// Two helpers hide the platform's calls for setting and removing a variable, and the fixture puts
// one known variable in place around each test. The environment is shared by the whole process, so
// a test that sets further variables removes them itself.
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

void RemoveVariable(const char* name) {
#ifdef _WIN32
  // An empty value makes this call delete the variable.
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override { SetVariable("TAVRIN_TEST_VAR", "C:\\Data"); }
  // Harmless when the test has already removed the variable itself.
  void TearDown() override { RemoveVariable("TAVRIN_TEST_VAR"); }
};

TEST_F(EnvironmentTest, EntriesHoldTheVariables) {
  const std::vector<std::string> entries = Entries();
  EXPECT_NE(
      std::find(entries.begin(), entries.end(), "TAVRIN_TEST_VAR=C:\\Data"),
      entries.end());
  EXPECT_EQ(Entries(), entries);  // the same order every time
  RemoveVariable("TAVRIN_TEST_VAR");
  const std::vector<std::string> after = Entries();
  EXPECT_EQ(std::find(after.begin(), after.end(), "TAVRIN_TEST_VAR=C:\\Data"),
            after.end());
}

TEST_F(EnvironmentTest, ExpandsKnownNamesAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case cases[] = {
      {"%TAVRIN_TEST_VAR%", "C:\\Data"},
      {"%tavrin_test_var%\\docs", "C:\\Data\\docs"},  // names ignore case
      {"x%TAVRIN_TEST_VAR%y", "xC:\\Datay"},
      {"%TAVRIN_TEST_VAR%%TAVRIN_TEST_VAR%", "C:\\DataC:\\Data"},
      {"%TAVRIN_NO_SUCH_VAR%", "%TAVRIN_NO_SUCH_VAR%"},
      // The text goes on after an unknown name's closing sign.
      {"%TAVRIN_NO_SUCH_VAR%TAVRIN_TEST_VAR%",
       "%TAVRIN_NO_SUCH_VAR%TAVRIN_TEST_VAR%"},
      {"%TAVRIN_TEST_VAR", "%TAVRIN_TEST_VAR"},
      {"%TAVRIN_TEST_VAR%%", "C:\\Data%"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"%%%", "%%%"},
      {"% TAVRIN_TEST_VAR%", "% TAVRIN_TEST_VAR%"},
      {"plain text", "plain text"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExpandEnvironmentText(AnsiText(c.text)).str(), c.expanded);
  }
}

TEST_F(EnvironmentTest, ExpansionFollowsChanges) {
  SetVariable("TAVRIN_TEST_VAR", "D:\\Other");
  EXPECT_EQ(ExpandEnvironmentText(AnsiText("%TAVRIN_TEST_VAR%")).str(),
            "D:\\Other");
  RemoveVariable("TAVRIN_TEST_VAR");
  EXPECT_EQ(ExpandEnvironmentText(AnsiText("%TAVRIN_TEST_VAR%")).str(),
            "%TAVRIN_TEST_VAR%");
}

// New variables come after the ones there were, in the order they were
// set, whatever their names; one that is set again keeps its place.
TEST_F(EnvironmentTest, EntriesKeepTheOrderVariablesWereSetIn) {
  const char* const names[] = {"TAVRIN_ORDER_Z", "TAVRIN_ORDER_A",
                               "tavrin_order_m", "TAVRIN_ORDER_B"};
  for (const char* name : names) SetVariable(name, "1");
  SetVariable("TAVRIN_ORDER_A", "2");
  std::vector<std::string> seen;
  for (const std::string& entry : Entries()) {
    if (entry.compare(0, 13, "TAVRIN_ORDER_") == 0 ||
        entry.compare(0, 13, "tavrin_order_") == 0) {
      seen.push_back(entry);
    }
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"TAVRIN_ORDER_Z=1", "TAVRIN_ORDER_A=2",
                                      "tavrin_order_m=1", "TAVRIN_ORDER_B=1"}));
  const std::vector<std::string> all = Entries();
  EXPECT_EQ(all.back(), "TAVRIN_ORDER_B=1");
  for (const char* name : names) RemoveVariable(name);
}

TEST_F(EnvironmentTest, ValuesArriveInTheAnsiPage) {
  if (AnsiCodePage() != 1251) GTEST_SKIP() << "needs the Cyrillic page";
  const std::string ansi = "\xcf\xf0\xe8\xe2\xe5\xf2";  // "Привет"
#ifdef _WIN32
  SetVariable("TAVRIN_TEST_CYR", ansi.c_str());
#else
  SetVariable("TAVRIN_TEST_CYR",
              u8"\u041f\u0440\u0438\u0432\u0435\u0442");  // Linux keeps UTF-8
#endif
  EXPECT_EQ(ExpandEnvironmentText(AnsiText("%tavrin_test_cyr%")).str(), ansi);
  const std::vector<std::string> entries = Entries();
  EXPECT_NE(
      std::find(entries.begin(), entries.end(), "TAVRIN_TEST_CYR=" + ansi),
      entries.end());
  RemoveVariable("TAVRIN_TEST_CYR");
}

}  // namespace
}  // namespace tavrin::platform
