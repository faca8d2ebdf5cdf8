// Every key of the catalog panel that the user cancels, or that meets a
// name or a destination the store refuses, leaves the stored tree and the
// host's listing exactly as they were.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace tavrin::panel::testing {
namespace {

using standin::Side;

// Runs one test body over a table of key presses that must have no effect. Each row sets the
// cursor and marks, names the key and supplies the answers its dialogs will get. The body builds
// the same small store for each row, snapshots the registry tree and the listed names, queues the
// answers, then presses the key through the host. Comparing both snapshots afterwards shows
// whether anything was written or relisted.
struct RefusedCase {
  const char* what;
  const char* cursor;                // item under the cursor
  std::vector<const char*> marked;   // marked items
  const char* key;                   // host key name
  // Order matters where a key asks twice: the F4 row that declines an overwrite first answers the
  // edit dialog, then the message.
  std::vector<const char*> answers;  // for the dialogs and questions
};

// The rows depend on the store built in the test body: shortcuts "a" and "b", and catalog "Work".
// The conflict rows need those names to be taken, so renaming an item there means changing the
// rows too.
const RefusedCase kRefused[] = {
    {"F7 cancelled", "..", {}, "F7", {"dialog esc"}},
    {"F7 with a backslash", "..", {}, "F7", {R"(dialog 4 text 2 "x\y")"}},
    {"F7 with an empty name", "..", {}, "F7", {R"(dialog 4 text 2 "")"}},
    {"F4 cancelled", "b", {}, "F4", {R"(dialog esc text 4 "z")"}},
    {"F4 with a backslash", "b", {}, "F4", {R"(dialog 11 text 4 "x\y")"}},
    {"F4 with a slash", "b", {}, "F4", {R"(dialog 11 text 4 "x/y")"}},
    {"F4 with an empty name", "b", {}, "F4", {R"(dialog 11 text 4 "")"}},
    {"F4 into a catalog path with a backslash",
     "b",
     {},
     "F4",
     {R"(dialog 11 text 2 "/Wo\rk")"}},
    {"F4 onto another name, declined",
     "b",
     {},
     "F4",
     {R"(dialog 11 text 4 "A")", "message 1"}},
    {"Shift+F4 cancelled", "..", {}, "Shift+F4", {"dialog esc"}},
    {"Shift+F4 with a slash",
     "..",
     {},
     "Shift+F4",
     {R"(dialog 11 text 4 "d/e")"}},
    {"Shift+F4 with an empty name",
     "..",
     {},
     "Shift+F4",
     {R"(dialog 11 text 4 "")"}},
    {"Shift+F4 onto an existing name, declined",
     "..",
     {},
     "Shift+F4",
     {R"(dialog 11 text 4 "a")", "message 1"}},
    {"F5 cancelled", "a", {}, "F5", {"dialog esc"}},
    {"F6 cancelled", "..", {"a", "Work"}, "F6", {"dialog esc"}},
    {"F5 onto an existing shortcut", "a", {}, "F5", {R"(dialog 4 text 2 "b")"}},
    {"F5 of a catalog into itself",
     "Work",
     {},
     "F5",
     {R"(dialog 4 text 2 "/Work/")"}},
    {"F8 cancelled at the first question",
     "..",
     {"a", "b"},
     "F8",
     {"message 3"}},
    {"Shift+Del cancelled with Esc", "Work", {}, "Shift+Del", {"message esc"}},
    {"F8 skipping the only item", "a", {}, "F8", {"message 2"}},
    {"Shift+F9 cancelled", "..", {}, "Shift+F9", {"message 1"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description instead of
// the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class KeysRefusedTest : public PanelTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(KeysRefusedTest, ChangesNothing) {
  const RefusedCase& c = GetParam();
  ASSERT_TRUE(fixtures_.Made());
  fixtures_.MakeDirectory("docs");
  host_.SetPanelDirectory(Side::Right, fixtures_.Windows() + "\\docs");
  Store("", "a", "C:\\a");
  Store("", "b", "C:\\b|D:\\b");
  MakeCatalog("", "Work");
  Store("/Work", "w", "C:\\w");
  Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, c.cursor));
  for (const char* name : c.marked)
    ASSERT_TRUE(host_.SelectItem(Side::Left, name, true));
  // Taken after the store, cursor and marks are set up, so any difference found later comes from
  // the key alone.
  const std::string before = registry::testing::DumpTree(PluginKey());
  const std::vector<std::string> listed = HostNames();
  for (const char* answer : c.answers) ASSERT_TRUE(host_.Answer(answer));
  far::DWORD key = 0;
  // An unknown key name stops the row here; otherwise key code 0 would be pressed and the
  // unchanged tree could pass for a refusal.
  ASSERT_TRUE(standin::ParseFarKey(c.key, &key));
  host_.PressKey(key);
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);
  EXPECT_EQ(HostNames(), listed);
  // An empty queue proves that the expected dialogs really appeared. A key that did nothing would
  // also leave the tree intact, but its answers would still be waiting.
  EXPECT_EQ(host_.PendingAnswers(), std::vector<std::string>());
  EXPECT_TRUE(host_.PanelAt(Side::Left).IsPlugin());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           // GoogleTest needs unique test names without spaces or punctuation, so
                           // "Shift+F4 cancelled" becomes "Shift_F4_cancelled". Two descriptions
                           // that differ only in punctuation would collide.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p) {
                             const char ch = *p;
                             // The cast matters because isalnum is undefined for negative values
                             // other than EOF, which a signed char can hold.
                             name +=
                                 (std::isalnum(static_cast<unsigned char>(ch))
                                      ? ch
                                      : '_');
                           }
                           return name;
                         });

}  // namespace
}  // namespace tavrin::panel::testing
