// What only the Linux shell service has: the Start menus taken from the XDG
// base directories or from $TAVRIN_STARTMENU, and the parameters of a start
// taken apart into arguments as a Windows program's runtime takes them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "../fixture_folder.h"
#include "platform/posix/shell_parameters.h"
#include "platform/shell.h"

namespace tavrin::platform {
namespace {

using testing::FixtureFolder;

// Sets or removes variables for one test and puts them back afterwards.
class Variables {
 public:
  // A name saved without a value was unset before the test, so it is removed again; setting it to
  // an empty string would be a different state.
  ~Variables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // No value means that the variable is removed.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    // The pointer getenv returns may go stale once the environment changes, so the old text is
    // copied into saved_ before the set or unset below.
    const char* old = getenv(name.c_str());
    saved_.emplace_back(
        name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The text starts as "none", so a call that finds no folder and leaves it alone shows up as "none"
// in the comparisons.
std::string Menu(StartMenu which) {
  AnsiText folder("none");
  SystemShell().StartMenuFolder(which, &folder);
  return folder.str();
}

TEST(ShellPosixTest, StartMenusComeFromTheXdgFoldersThatExist) {
  FixtureFolder folder("tavrin-xdg");
  folder.MakeDirectory("home/.local/share/applications");
  folder.MakeDirectory("data/applications");
  folder.MakeDirectory("first/applications");
  folder.MakeDirectory("second/applications");
  // It exists but has no applications folder inside, so it cannot supply a menu.
  folder.MakeDirectory("empty");
  // One folder in two spellings: the variables are given the POSIX form, the expected results use
  // the Windows form.
  const std::string base = folder.Posix();
  const std::string win = folder.Windows();
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> dataDirs;
    std::string user;
    std::string common;
  };
  // In the first row both common folders exist and the earlier one wins. In the second a trailing
  // slash adds no second separator to the result, and the relative entry is passed over for the
  // next one.
  const Case cases[] = {
      {base + "/data", base + "/first:" + base + "/second",
       win + "\\data\\applications", win + "\\first\\applications"},
      {base + "/data/", "relative:" + base + "/second/",
       win + "\\data\\applications", win + "\\second\\applications"},
      // Unset or relative: ~/.local/share; the common folder must exist.
      {std::nullopt, base + "/empty:" + base + "/first",
       win + "\\home\\.local\\share\\applications", "none"},
      {"relative", "", win + "\\home\\.local\\share\\applications", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("unset") + " | " +
                 c.dataDirs.value_or("unset"));
    // Made inside the loop, so the environment is restored before the next case sets its own.
    Variables variables;
    // Removed so that a value from the developer's own environment cannot take the place of the
    // XDG folders.
    variables.Set("TAVRIN_STARTMENU", std::nullopt);
    // Keeps the ~/.local/share fallback inside the fixture.
    variables.Set("HOME", base + "/home");
    variables.Set("XDG_DATA_HOME", c.dataHome);
    variables.Set("XDG_DATA_DIRS", c.dataDirs);
    EXPECT_EQ(Menu(StartMenu::User), c.user);
    EXPECT_EQ(Menu(StartMenu::Common), c.common);
  }
}

TEST(ShellPosixTest, TavrinStartMenuNamesTheUserAndTheCommonMenu) {
  FixtureFolder folder("tavrin-named");
  folder.MakeDirectory("u");
  folder.MakeDirectory("c");
  const std::string base = folder.Posix();
  const std::string win = folder.Windows();
  struct Case {
    std::string value;
    std::string user;
    std::string common;
  };
  // The part before the colon is the user's menu, the part after it the common one. A part that is
  // absent, empty or names a missing folder gives "none" and leaves the other part in force.
  const Case cases[] = {
      {base + "/u:" + base + "/c", win + "\\u", win + "\\c"},
      {base + "/u", win + "\\u", "none"},
      {":" + base + "/c", "none", win + "\\c"},
      {base + "/missing:" + base + "/c", "none", win + "\\c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Variables variables;
    variables.Set("TAVRIN_STARTMENU", c.value);
    // No applications folder is made below base, so the user's menu cannot come from here.
    variables.Set("XDG_DATA_HOME", base);
    EXPECT_EQ(Menu(StartMenu::User), c.user);
    EXPECT_EQ(Menu(StartMenu::Common), c.common);
  }
}

TEST(ShellPosixTest, ParametersSplitAsAWindowsRuntimeSplitsThem) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  };
  // Backslashes are plain text unless a quote follows them; then two stand for one. So two before
  // a quote give one backslash and the quote still closes, while three give one backslash and a
  // literal quote. Inside quotes a doubled quote gives one quote, quotes may start in the middle
  // of an argument, and an unclosed one runs to the end. An empty pair of quotes still makes an
  // argument.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"  a  ", {"a"}},
      {"\"two words\" x", {"two words", "x"}},
      {"C:\\dir\\ C:\\x", {"C:\\dir\\", "C:\\x"}},
      {"\"C:\\my dir\\\\\" next", {"C:\\my dir\\", "next"}},
      {"a\\\"b", {"a\"b"}},
      {"a\\\\\\\"b", {"a\\\"b"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\"", {""}},
      {"ab\"c d\"e", {"abc de"}},
      {"\"open", {"open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(posix::SplitParameters(c.text), c.arguments);
  }
}

}  // namespace
}  // namespace tavrin::platform
