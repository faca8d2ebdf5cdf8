// A command whose menu or prompt is cancelled at any of its steps leaves the
// store and the panels as they were.
#include <string>
#include <vector>

#include "commands/executor.h"
#include "commands_fixture.h"
#include "store/catalog.h"

namespace tavrin::commands::testing {
namespace {

class CancelTest : public CommandsTest {};

TEST_F(CancelTest, ACancelledMenuOrPromptChangesNothing) {
  const std::string docs = Dir("docs");
  const std::string here = Dir("here");
  host_.SetPanelDirectory(Side::Left, here);
  Store("", "docs", docs);
  Store("", "dogs", docs);
  Store("", "here", here, true);
  Store("work1", "w", here);
  Store("work2", "w", here);
  host::TheSettings().SaveSettings();
  struct Case {
    const char* line;
    std::vector<const char*> answers;
  };
  const Case cases[] = {
      {"cd:do", {"menu esc"}},                // which shortcut to open
      {"cd:-do", {"menu esc"}},               // which shortcut to delete
      {"cd:-docs", {"message esc"}},          // delete it?
      {"cd:-docs", {"message 3"}},            // cancel
      {"cd:-docs", {"message 2"}},            // skip it
      {"cd:-do", {"menu 0", "message esc"}},  // chosen, then refused
      {"cd:-", {"menu esc"}},                 // which of the directory's
      {"cd:-", {"menu 0", "message esc"}},
      {"cd:-wor/", {"menu esc"}},       // which catalog
      {"cd:-work1/", {"message esc"}},  // delete it?
      {"cd:-/", {"message esc"}},       // the root, always asked
      {"cd::wor/x", {"menu esc"}},      // into which catalog
      {"cd::docs", {"message esc"}},    // overwrite?
      {"cd:::docs", {"message 1"}},
      {"cd::", {"message esc"}},  // store under the name "here"?
      {"cd:+", {"message esc"}},  // overwrite the temporary one?
      {"cd:~do", {"menu esc"}},   // which shortcut by directory
  };
  const std::string before = Tree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (const char* answer : c.answers) Answer(answer);
    EXPECT_EQ(Run(c.line), far::InvalidHandle());
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(PanelDir(Side::Left), here);
    EXPECT_EQ(PanelDir(Side::Right), folder_.Windows());
    EXPECT_EQ(host_.PendingAnswers(), std::vector<std::string>());
    Transcript();
  }
}

}  // namespace
}  // namespace tavrin::commands::testing
