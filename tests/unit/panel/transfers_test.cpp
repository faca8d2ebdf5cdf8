// Folders dropped on the catalog panel: each folder becomes a permanent
// shortcut to its full path, named after it; files, the ".." entry and a
// silent request store nothing, nor does a source panel without a
// directory.
#include <cstring>
#include <string>
#include <vector>

#include "panel/panel_transfers.h"
#include "panel_fixture.h"

namespace tavrin::panel::testing {
namespace {

using standin::Side;

far::PluginPanelItem Item(const char* name, bool folder) {
  far::PluginPanelItem item;
  std::memset(&item, 0, sizeof item);
  std::strncpy(item.FindData.cFileName, name,
               sizeof item.FindData.cFileName - 1);
  item.FindData.dwFileAttributes =
      folder ? far::DWORD{far::attr::Directory} : far::DWORD{0};
  return item;
}

class DropTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_TRUE(fixtures_.Made());
    fixtures_.MakeDirectory("src");
    source_ = fixtures_.Windows() + "\\src";
    // No question about the names made from the folders.
    host::TheSettings().SetInt(host::IntSetting::CONFIRM_IMPLICIT_CREATION, 0);
  }
  std::string source_;
};

TEST_F(DropTest, FoldersBecomeShortcutsAndTheRestIsSkipped) {
  host_.SetPanelDirectory(Side::Right, source_ + "\\");
  CatalogPanel* panel = Open();
  const std::vector<far::PluginPanelItem> items = {
      Item("..", true), Item("tools", true), Item("readme.txt", false),
      Item("docs", true)};
  EXPECT_EQ(PutFiles(*panel, items.data(), 4, 0), 1);
  std::string value;
  ASSERT_TRUE((store::Shortcut{"", "tools", false}.ReadValue(&value)));
  EXPECT_EQ(value, source_ + "\\tools");
  ASSERT_TRUE((store::Shortcut{"", "docs", false}.ReadValue(&value)));
  EXPECT_EQ(value, source_ + "\\docs");
  EXPECT_FALSE((store::Shortcut{"", "readme.txt", false}.ReadValue(&value)));
  EXPECT_FALSE((store::Shortcut{"", "..", false}.ReadValue(&value)));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "docs", "tools"}));
}

TEST_F(DropTest, NothingIsStoredSilentlyOrWithoutASourceDirectory) {
  host_.SetPanelDirectory(Side::Right, source_);
  CatalogPanel* panel = Open();
  const far::PluginPanelItem tools = Item("tools", true);
  const std::string before = registry::testing::DumpTree(PluginKey());
  EXPECT_EQ(PutFiles(*panel, &tools, 1, far::OPM_SILENT), 0);
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);
  host_.SetPanelDirectory(Side::Right, "");
  EXPECT_EQ(PutFiles(*panel, &tools, 1, 0), 1);
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);
  EXPECT_EQ(PutFiles(*panel, nullptr, 0, 0), 1);
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);
}

}  // namespace
}  // namespace tavrin::panel::testing
