// Network targets over the file stand-in's shares: a \\server\share path
// is a network target, not a mask, searched and set as it is; one with a
// recursive marker inside has no drive and is its own only candidate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../expansion_fixture.h"
#include "paths/path_expansion.h"

namespace tavrin::paths {
namespace {

class NetworkTargetTest : public testing::ExpansionTest {
 protected:
  void SetUp() override {
    ExpansionTest::SetUp();
    folder_.MakeDirectory("share/docs/2024");
    folder_.MakeDirectory("share/docs/2025");
    const std::string table =
        "Z=/,\\\\server\\public=" + folder_.Posix() + "/share";
    setenv("TAVRIN_DRIVES", table.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TAVRIN_DRIVES");
    ExpansionTest::TearDown();
  }
  bool Apply(const std::string& path, const std::string& subPath) {
    store::ShortcutTarget target;
    target.present = true;
    target.kind = store::ClassifyTarget(path);
    target.path = path;
    TargetPlacement placement;
    placement.toActive = true;
    return ApplyTarget(panel_, target, subPath, placement);
  }
};

TEST_F(NetworkTargetTest, ASharePathIsSearchedBelowAndSet) {
  ASSERT_EQ(store::ClassifyTarget("\\\\server\\public\\docs"),
            store::TargetKind::Network);
  EXPECT_TRUE(Apply("\\\\server\\public\\docs", "25"));
  EXPECT_EQ(PanelDir(standin::Side::Left), "\\\\server\\public\\docs\\2025");
  Transcript();
  Answer("menu 0");
  EXPECT_TRUE(Apply("//server/public/docs", "\\20*"));
  EXPECT_EQ(PanelDir(standin::Side::Left), "\\\\server\\public\\docs\\2024");
  Transcript();
}

TEST_F(NetworkTargetTest, AMaskWithoutADriveIsTakenAsItIs) {
  EXPECT_TRUE(Apply("\\\\server\\public\\\\docs", ""));
  EXPECT_EQ(
      Transcript(),
      "Control(active, SETPANELDIR, \"\\\\server\\public\\\\docs\") -> 1\n"
      "Control(active, REDRAWPANEL, null) -> 1\n");
  EXPECT_EQ(PanelDir(standin::Side::Left), "\\\\server\\public\\docs");
}

TEST_F(NetworkTargetTest, AShareThatIsNotThereFailsAtItsRoot) {
  EXPECT_FALSE(Apply("\\\\server\\private\\docs", ""));
  EXPECT_EQ(Transcript(), "");
}

}  // namespace
}  // namespace tavrin::paths
