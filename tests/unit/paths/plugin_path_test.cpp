// Another plugin's path is typed into the host's command line: the keys
// for each panel, and what the host makes of them.
#include "paths/plugin_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/host_fixture.h"
#include "host/settings.h"
#include "platform/code_page.h"

namespace tavrin::paths {
namespace {

// The keys as text: characters as they are, Tab as "<T>", Enter as "<E>".
std::string Spelled(const std::vector<far::DWORD>& keys) {
  std::string out;
  for (far::DWORD key : keys) {
    if (key == 9) {
      out += "<T>";
    } else if (key == 13) {
      out += "<E>";
    } else {
      out += static_cast<char>(key);
    }
  }
  return out;
}

TEST(PluginPathKeysTest, ThePassivePanelIsReachedByTab) {
  struct Case {
    bool toActive;
    bool bothPanels;
    const char* keys;
  };
  const Case cases[] = {
      {true, false, "ftp:srv<E>"},
      {true, true, "ftp:srv<E>"},
      // A lone passive target: Tab back and the empty command after it.
      {false, false, "<T>ftp:srv<E><T>go:<E>"},
      {false, true, "<T>ftp:srv<E>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TargetPlacement placement;
    placement.toActive = c.toActive;
    placement.bothPanels = c.bothPanels;
    EXPECT_EQ(Spelled(PluginPathKeys(platform::OemText("ftp:srv"), placement,
                                     platform::OemText("go:"))),
              c.keys);
  }
  // Every byte is its own key code, 0 to 255.
  TargetPlacement active;
  active.toActive = true;
  EXPECT_EQ(PluginPathKeys(platform::OemText("\xE9"), active,
                           platform::OemText("cd:")),
            (std::vector<far::DWORD>{0xE9, 13}));
}

class PostPluginPathTest : public host::testing::HostTest {};

TEST_F(PostPluginPathTest, TheHostTypesThePathAfterThePluginReturns) {
  TargetPlacement placement;
  placement.toActive = true;
  PostPluginPath(platform::AnsiText("ftp:server"), placement);
  EXPECT_EQ(Transcript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 \"ftp:server\" Enter -> 1\n");
  host_.PlayPostedKeys();
  EXPECT_EQ(Transcript(), "execute \"ftp:server\"\n");
}

TEST_F(PostPluginPathTest, APassivePathEndsWithTheFirstPrefix) {
  host::TheSettings().SetString(host::StringSetting::prefix,
                                platform::OemText("go:to:"));
  PostPluginPath(platform::AnsiText("ftp:server"), TargetPlacement());
  EXPECT_EQ(Transcript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 Tab \"ftp:server\" Enter "
            "Tab \"go:\" Enter -> 1\n");
}

// The settings keep the prefixes in the host's page, as the host reads them
// from the plugin's information and its dialog shows them: the prefix is
// typed as it is kept.
TEST_F(PostPluginPathTest, APrefixBeyondAsciiIsTypedAsTheSettingsKeepIt) {
  const bool russian = platform::AnsiCodePage() == 1251;
  const std::string prefix = russian ? "кд:" : "é:";
  host::TheSettings().SetString(host::StringSetting::prefix,
                                platform::OemText(host_.Utf8ToOem(prefix)));
  PostPluginPath(platform::AnsiText("ftp:server"), TargetPlacement());
  EXPECT_EQ(Transcript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 Tab \"ftp:server\" Enter "
            "Tab \"" +
                prefix + "\" Enter -> 1\n");
}

TEST_F(PostPluginPathTest, TheKeysCarryOemCharacters) {
  const bool russian = platform::AnsiCodePage() == 1251;
  const std::string ansi = russian ? "\xE4\xEE\xEA" : "caf\xE9";
  const std::string shown = russian ? "док" : "café";
  TargetPlacement placement;
  placement.toActive = true;
  placement.bothPanels = true;
  PostPluginPath(platform::AnsiText("ftp:" + ansi), placement);
  EXPECT_EQ(Transcript(), "AdvControl POSTKEYSEQUENCE flags=0x0 \"ftp:" +
                              shown + "\" Enter -> 1\n");
}

}  // namespace
}  // namespace tavrin::paths
