// Which keys the catalog panel takes and which it leaves to the host: the
// modifier state must match exactly where a key is bound to one state, the
// arrow keys are not even looked at, and a key left to the host changes
// nothing.
#include <ostream>
#include <string>

#include "panel/panel_keys.h"
#include "panel_fixture.h"

namespace tavrin::panel::testing {
namespace {

using standin::Side;

constexpr unsigned kCtrl = far::PKF_CONTROL;
constexpr unsigned kAlt = far::PKF_ALT;
constexpr unsigned kShift = far::PKF_SHIFT;

struct KeyCase {
  int key;
  unsigned state;
  int result;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "key " << c.key << " state " << c.state;
}

// With the cursor on the shortcut "a" and no answers queued: any dialog or
// question the panel opened would be recorded as a failure of the host.
const KeyCase kLeftToTheHost[] = {
    {far::vk::Left, 0, 0},
    {far::vk::Down, kCtrl, 0},
    {38, kShift, 0},
    {39, 0, 0},
    {far::vk::Prior, 0, 0},
    {far::vk::Prior, kCtrl | kShift, 0},
    {far::vk::Delete, 0, 0},
    {far::vk::Delete, kShift | kAlt, 0},
    {far::vk::R, 0, 0},
    {far::vk::R, kShift, 0},
    {far::vk::F9, 0, 0},
    {far::vk::F9, kShift | kCtrl, 0},
    {far::vk::F7, 0, 0},
    {far::vk::F2, 0, 0},
    {'A', 0, 0},
    {far::vk::F3, 0, 1},
    {far::vk::F3, kAlt | kShift, 1},
};

class KeysDispatchTest : public PanelTest,
                         public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysDispatchTest, UnboundKeysChangeNothing) {
  const KeyCase& c = GetParam();
  Store("", "a", "C:\\a");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "a"));
  const std::string before = registry::testing::DumpTree(PluginKey());
  EXPECT_EQ(ProcessKey(*panel, c.key, c.state), c.result);
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);
  const std::string transcript = Transcript();
  // Arrow keys reach the host at once; the others read the panel only.
  const bool arrow = c.key >= 37 && c.key <= 40;
  EXPECT_EQ(transcript, arrow ? "" : "Control(#1, GETPANELINFO) -> 1\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysDispatchTest,
                         ::testing::ValuesIn(kLeftToTheHost));

// Ctrl+R reloads: a shortcut stored meanwhile before the cursor's item is
// listed and the cursor stays on the item's name, not on its old index.
TEST_F(PanelTest, CtrlRKeepsTheCursorOnTheNameWhateverIsAddedBeforeIt) {
  Store("", "m", "C:\\m");
  Store("", "z", "C:\\z");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "z"));
  Store("", "a", "C:\\a");
  Store("", "b", "C:\\b");
  EXPECT_EQ(ProcessKey(*panel, far::vk::R, kCtrl | kAlt), 1);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "a", "b", "m", "z"}));
  EXPECT_EQ(HostCursor(), 4);
}

// Ctrl+PgUp in a sub-catalog goes up whatever Alt and Shift say: only the
// exact Ctrl state is bound.
TEST_F(PanelTest, CtrlPgUpGoesUpOnlyWithCtrlAlone) {
  MakeCatalog("", "A");
  MakeCatalog("/A", "B");
  CatalogPanel* panel = Open("/A/B");
  EXPECT_EQ(ProcessKey(*panel, far::vk::Prior, kCtrl | kAlt), 0);
  EXPECT_EQ(panel->CurrentPath().str(), "/A/B");
  EXPECT_EQ(ProcessKey(*panel, far::vk::Prior, kCtrl), 1);
  EXPECT_EQ(panel->CurrentPath().str(), "/A");
  EXPECT_EQ(HostNames()[static_cast<std::size_t>(HostCursor())], "B");
}

// Key code 1 is taken as Enter: a folder is left to the host, a shortcut
// opens and its directory replaces the catalog panel.
TEST_F(PanelTest, KeyCodeOneIsEnter) {
  ASSERT_TRUE(fixtures_.Made());
  fixtures_.MakeDirectory("docs");
  const std::string docs = fixtures_.Windows() + "\\docs";
  MakeCatalog("", "Work");
  Store("", "docs", docs);
  Open();
  const far::HANDLE handle = host_.PanelHandle(Side::Left);
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "Work"));
  EXPECT_EQ(host_.CallProcessKey(handle, 1, 0), 0);
  EXPECT_TRUE(host_.PanelAt(Side::Left).IsPlugin());
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "docs"));
  EXPECT_EQ(host_.CallProcessKey(handle, 1, 0), 1);
  EXPECT_FALSE(host_.PanelAt(Side::Left).IsPlugin());
  EXPECT_EQ(host_.PanelAt(Side::Left).directory, docs);
}

}  // namespace
}  // namespace tavrin::panel::testing
