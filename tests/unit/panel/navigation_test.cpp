// Moving between catalogs: entering a catalog by name, going up with the
// cursor on the catalog left, find mode only updating the host's list, and
// the last name of a catalog path that the cursor is put on.
#include <string>
#include <vector>

#include "panel/panel_navigation.h"
#include "panel/panel_selection.h"
#include "panel_fixture.h"

namespace tavrin::panel::testing {
namespace {

using standin::Side;

TEST(LastPathNameTest, TakesTheTextAfterTheLastSlash) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/A/B", "B"}, {"/A/B//", "B"}, {"A", "A"},     {"/A", "A"},
      {"", ""},      {"///", ""},     {"/A//B", "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(LastPathName(c.path), c.name) << c.path;
}

TEST_F(PanelTest, SetDirectoryEntersANameAndRefusesAnEmptyOne) {
  MakeCatalog("", "A");
  MakeCatalog("/A", "B");
  CatalogPanel* panel = Open();
  EXPECT_EQ(SetDirectory(*panel, platform::OemText(""), 0), 0);
  EXPECT_EQ(panel->CurrentPath().str(), "");
  EXPECT_EQ(SetDirectory(*panel, platform::OemText("A"), 0), 1);
  EXPECT_EQ(panel->CurrentPath().str(), "/A");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "B"}));
  EXPECT_EQ(HostCursor(), 0);
  EXPECT_EQ(SetDirectory(*panel, platform::OemText(".."), 0), 1);
  EXPECT_EQ(panel->CurrentPath().str(), "");
  EXPECT_EQ(HostNames()[static_cast<std::size_t>(HostCursor())], "A");
}

// The host's "\" is the root catalog; any other name holding "\" names no
// catalog and is refused where it is.
TEST_F(PanelTest, SetDirectoryTakesBackslashAsTheRoot) {
  MakeCatalog("", "A");
  MakeCatalog("/A", "B");
  CatalogPanel* panel = Open("/A/B");
  EXPECT_EQ(SetDirectory(*panel, platform::OemText("C\\D"), 0), 0);
  EXPECT_EQ(panel->CurrentPath().str(), "/A/B");
  EXPECT_EQ(SetDirectory(*panel, platform::OemText("\\"), 0), 1);
  EXPECT_EQ(panel->CurrentPath().str(), "");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "A"}));
}

// In find mode the host reads the listing itself: the list is updated, the
// cursor is not moved, and the root does not close the panel.
TEST_F(PanelTest, FindModeOnlyUpdatesAndKeepsThePanelAtTheRoot) {
  MakeCatalog("", "A");
  CatalogPanel* panel = Open("/A");
  EXPECT_EQ(SetDirectory(*panel, platform::OemText(".."), far::OPM_FIND), 1);
  EXPECT_EQ(panel->CurrentPath().str(), "");
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("UPDATEPANEL"), std::string::npos);
  EXPECT_EQ(transcript.find("REDRAWPANEL"), std::string::npos);
  EXPECT_EQ(GoToParentCatalog(*panel, far::OPM_FIND), 0);
  EXPECT_EQ(Transcript(), "");
  EXPECT_TRUE(host_.PanelAt(Side::Left).IsPlugin());
}

// At the root the panel closes onto the directory the host showed when it
// opened, not onto the one the host would choose.
TEST_F(PanelTest, TheRootClosesOntoTheStartDirectory) {
  ASSERT_TRUE(fixtures_.Made());
  fixtures_.MakeDirectory("start");
  const std::string start = fixtures_.Windows() + "\\start";
  host_.SetPanelDirectory(Side::Left, start);
  CatalogPanel* panel = Open();
  EXPECT_EQ(panel->StartDirectory().str(), start);
  EXPECT_EQ(GoToParentCatalog(*panel, 0), 1);
  EXPECT_NE(Transcript().find("CLOSEPLUGIN, \"" + start + "\""),
            std::string::npos);
}

}  // namespace
}  // namespace tavrin::panel::testing
