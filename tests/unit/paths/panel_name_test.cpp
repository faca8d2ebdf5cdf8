// The name a panel's directory gives a shortcut, for the active and the
// passive panel.
#include <gtest/gtest.h>

#include <string>

#include "../host/host_fixture.h"
#include "paths/panel_name.h"

namespace tavrin::paths {
namespace {

using standin::Side;

// Checks how a panel's directory becomes a suggested shortcut name, while the directory itself is
// handed back unaltered. The tests give the host's panels their directories and ask for the active
// or the passive one through a PanelContext.
class PanelNameTest : public host::testing::HostTest {};

TEST_F(PanelNameTest, TheLastNameWithoutOperatorsAndReferenceMarks) {
  struct Case {
    const char* directory;
    const char* name;
  };
  // In !%+-|x|y%z the leading run !%+-| is dropped whole, then the inner | and % become
  // underscores, giving x_y_z. A drive root has no last name and is returned as it stands.
  const Case cases[] = {
      {"C:\\Work\\docs", "docs"},
      {"C:\\Work\\+beta%1", "beta_1"},
      {"C:\\Work\\!%+-|x|y%z", "x_y_z"},
      {"C:\\Work\\a-b!c", "a-b!c"},  // only leading operators go
      {"C:\\Work\\-+!", ""},         // nothing but operators
      {"C:\\", "C:\\"},
      {"\\\\server\\share", "share"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    host_.SetPanelDirectory(Side::Left, c.directory);
    PanelContext panel;
    const PanelName got = NameFromPanel(panel, true);
    EXPECT_EQ(got.name, c.name);
    EXPECT_EQ(got.directory, c.directory);
  }
}

TEST_F(PanelNameTest, ThePassivePanelIsAskedForItsOwnDirectory) {
  host_.SetActiveSide(Side::Right);
  host_.SetPanelDirectory(Side::Right, "C:\\Active");
  host_.SetPanelDirectory(Side::Left, "D:\\Passive\\a%tmp");
  PanelContext panel;
  EXPECT_EQ(NameFromPanel(panel, true).name, "Active");
  const PanelName passive = NameFromPanel(panel, false);
  EXPECT_EQ(passive.name, "a_tmp");
  EXPECT_EQ(passive.directory, "D:\\Passive\\a%tmp");
}

}  // namespace
}  // namespace tavrin::paths
