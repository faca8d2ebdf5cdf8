// The commands that set the host's panels: a shortcut by name or by
// directory, and an environment reference as a stored shortcut would hold
// it.
#include "commands/jump_commands.h"

#include <string>

#include "../paths/expansion_fixture.h"
#include "commands_fixture.h"

namespace tavrin::commands::testing {
namespace {

// These tests drive jump lines from typed text to the directory a panel ends up showing. Most
// store shortcuts or set a variable, run a line through Run and compare PanelDir for the side
// expected to move. The reference test stops earlier: it parses the line and checks the text
// rebuilt from the parts, with no panel involved.
class JumpTest : public CommandsTest {};

TEST_F(JumpTest, AShortcutsDirectoryWithItsSubPathGoesToTheActivePanel) {
  const std::string docs = Dir("docs");
  const std::string bin = Dir("docs/bin");
  Store("work", "docs", docs);
  Run("cd:docs");
  EXPECT_EQ(PanelDir(Side::Left), docs);
  Run("cd:work/docs\\bin");
  EXPECT_EQ(PanelDir(Side::Left), bin);
  // From here the right panel must move, and the shortened name "do" must still find "docs".
  host_.SetActiveSide(Side::Right);
  Run("cc:do");
  EXPECT_EQ(PanelDir(Side::Right), docs);
}

TEST_F(JumpTest, FindByDirectorySearchesTheTextAndOpensWithTheSubPath) {
  const std::string temp = Dir("temp");
  const std::string inner = Dir("temp/inner");
  Store("", "t", temp);
  Store("", "other", Dir("other"));
  Run("cd:~temp\\inner");
  EXPECT_EQ(PanelDir(Side::Left), inner);
}

TEST_F(JumpTest, TheReferenceIsTheOperandAsTyped) {
  struct Case {
    const char* line;
    const char* reference;
  };
  // The parser drops the leading percent sign and splits the rest, so the reference has to be put
  // together again. For "%a/b%\c d" the parts are "a/", "b%", "\c" and " d"; the arguments are
  // left out, giving "%a/b%\c".
  const Case cases[] = {
      {"cd:%TEMP%", "%TEMP%"},
      {"cd:%TEMP", "%TEMP"},
      {"cd:%windir%\\system32", "%windir%\\system32"},
      {"cd:%c:\\prog*", "%c:\\prog*"},
      {"cd:%a/b%\\c d", "%a/b%\\c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    grammar::ParsedCommand command;
    ASSERT_TRUE(grammar::ParseCommand(c.line, &command));
    ASSERT_EQ(command.Code, grammar::CommandCode::JumpToVariable);
    EXPECT_EQ(EnvironmentReferenceText(command), c.reference);
  }
}

TEST_F(JumpTest, AVariablesDirectoryAndItsRestReachTheActivePanel) {
  const std::string home = Dir("home");
  const std::string sub = Dir("home/sub");
  paths::testing::ScopedVariable variable("TAVRIN_EXEC_HOME", home);
  Run("cd:%TAVRIN_EXEC_HOME%");
  EXPECT_EQ(PanelDir(Side::Left), home);
  host_.SetPanelDirectory(Side::Left, folder_.Windows());
  Run("cd:%TAVRIN_EXEC_HOME%\\sub");
  EXPECT_EQ(PanelDir(Side::Left), sub);
  host_.SetPanelDirectory(Side::Left, folder_.Windows());
  // Closed, the name is a prefix; open, the whole name.
  for (const char* line : {"cd:%TAVRIN_EXEC_HOM%", "cd:%TAVRIN_EXEC_HOME"}) {
    SCOPED_TRACE(line);
    // Both lines expect the same directory, so without this reset the second would pass even if
    // its command did nothing.
    host_.SetPanelDirectory(Side::Left, folder_.Windows());
    Run(line);
    EXPECT_EQ(PanelDir(Side::Left), home);
  }
}

}  // namespace
}  // namespace tavrin::commands::testing
