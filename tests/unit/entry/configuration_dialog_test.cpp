// The configuration dialog: its items, every control's round trip to the
// registry, the reload before it shows, the cancel paths that write
// nothing, and Configure, which answers FALSE either way.
#include "entry/configuration_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../host/host_fixture.h"
#include "core/text_format.h"
#include "entry/entry_points.h"
#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::entry {
namespace {

using host::Msg;

using host::testing::Dword;
using host::testing::StoredValue;
using host::testing::ValuesOf;
using standin::Quote;

// The check boxes by item and the settings they switch.
const struct {
  // The index in the dialog's item list, which the answers also use. Items 3 and 10 are missing
  // here because they are frames.
  int item;
  host::IntSetting setting;
  // The name of the value under the plugin's key, which EveryCheckBoxRoundTripsItsSetting uses to
  // look up what was stored.
  const char* name;
} kChecks[] = {
    {1, host::IntSetting::ShowInDiskMenu, "ShowInDiskMenu"},
    {2, host::IntSetting::ShowInPluginsMenu, "ShowInPluginsMenu"},
    {4, host::IntSetting::CONFIRM_OVERRIDE, "CONFIRM_OVERRIDE"},
    {5, host::IntSetting::CONFIRM_GO_TO_NEAREST, "CONFIRM_GO_TO_NEAREST"},
    {6, host::IntSetting::CONFIRM_DELETE, "CONFIRM_DELETE"},
    {7, host::IntSetting::CONFIRM_DELETE_CATALOGS, "CONFIRM_DELETE_CATALOGS"},
    {8, host::IntSetting::CONFIRM_IMPLICIT_CREATION,
     "CONFIRM_IMPLICIT_CREATION"},
    {9, host::IntSetting::CONFIRM_IMPLICIT_DELETION,
     "CONFIRM_IMPLICIT_DELETION"},
    {11, host::IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND,
     "USE_HISTORY_IN_DIALOG_APPLY_COMMAND"},
    {12, host::IntSetting::ALWAYS_EXPAND_SHORTCUTS, "ALWAYS_EXPAND_SHORTCUTS"},
    {13, host::IntSetting::ShowTemporaryNamesAsHideFiles,
     "ShowTemporaryNamesAsHideFiles"},
};

class ConfigurationDialogTest : public host::testing::HostTest {
 protected:
  // GetText returns OEM text and the transcript is compared in UTF-8, so the expected texts have
  // to be converted first.
  std::string Message(Msg message) const {
    return host_.OemToUtf8(host::GetText(message).c_str());
  }
  // Builds one line of the expected transcript. The marks go between the place and the quoted
  // text, so Check(4, "3,4,0,0", message, 1) gives "  4 CHECKBOX 3,4,0,0 selected=1 " followed by
  // the label in quotes.
  std::string Item(int index, const std::string& typeAndPlace,
                   const std::string& text,
                   const std::string& marks = std::string()) const {
    return "  " + std::to_string(index) + " " + typeAndPlace + marks + " " +
           Quote(text) + "\n";
  }
  std::string Check(int index, const std::string& place, Msg message,
                    int selected) const {
    return Item(index, "CHECKBOX " + place, Message(message),
                " selected=" + std::to_string(selected));
  }
  // Runs the dialog with one answer; whether it saved.
  bool RunWith(const std::string& answer) {
    // The answer has to be queued before Run asks for it. The transcript is read and dropped
    // afterwards, so that a later check sees only its own calls.
    Answer(answer);
    const bool saved = ConfigurationDialog(host::TheSettings()).Run();
    Transcript();
    return saved;
  }
  // Reads the registry itself and not the settings in memory, so a test can tell a saved value
  // from one that was only set.
  std::map<std::string, StoredValue> Stored() const {
    return ValuesOf(PluginKey());
  }
};

TEST_F(ConfigurationDialogTest, ShowsTheStoredSettingsInItsItems) {
  Put("ShowInPluginsMenu", Dword(0));
  Put("CONFIRM_DELETE_CATALOGS", Dword(0));
  // A stored value other than 0 or 1 still counts as on: item 12 is expected with selected=1, not
  // 7.
  Put("ALWAYS_EXPAND_SHORTCUTS", Dword(7));
  Put("prefix", host::testing::Text("go:to:"));
  Answer("dialog esc");
  EXPECT_FALSE(ConfigurationDialog(host::TheSettings()).Run());
  // Values that were not put above show their defaults, such as the masks in item 19. The whole
  // text is compared, so a moved, added or reordered item fails here, and the numbers 0 to 21 must
  // stay in step with the item numbers in the answers of the other tests.
  const std::string expected =
      "Dialog 70x18 help=null items=22\n" +
      Item(0, "DOUBLEBOX 2,1,67,16", Message(Msg::kConfigTitle)) +
      Check(1, "3,2,0,0", Msg::kConfigShowInDiskMenu, 1) +
      Check(2, "35,2,0,0", Msg::kConfigShowInPluginsMenu, 0) +
      Item(3, "SINGLEBOX 3,3,66,3", Message(Msg::kConfigConfirmBox)) +
      Check(4, "3,4,0,0", Msg::kConfigConfirmOverwrite, 1) +
      Check(5, "3,5,0,0", Msg::kConfigConfirmGoToNearest, 1) +
      Check(6, "3,6,0,0", Msg::kConfigConfirmDeleteShortcut, 1) +
      Check(7, "35,4,0,0", Msg::kConfigConfirmDeleteCatalog, 0) +
      Check(8, "35,5,0,0", Msg::kConfigConfirmImplicitCreation, 1) +
      Check(9, "35,6,0,0", Msg::kConfigConfirmImplicitDeletion, 1) +
      Item(10, "SINGLEBOX 3,7,66,7", "") +
      Check(11, "3,8,0,0", Msg::kConfigUseHistory, 1) +
      Check(12, "3,9,0,0", Msg::kConfigAlwaysShowMatches, 1) +
      Check(13, "3,10,0,0", Msg::kConfigTemporaryAsHidden, 1) +
      Item(14, "TEXT 3,11,17,0", Message(Msg::kConfigPrefixes)) +
      Item(15, "EDIT 35,11,66,0", "go:to:") +
      Item(16, "SINGLEBOX 3,12,66,12", "") +
      Item(17, "SINGLEBOX 3,14,66,14", "") +
      Item(18, "TEXT 3,13,17,0", Message(Msg::kConfigSkipInStartMenu)) +
      Item(19, "EDIT 35,13,66,0", "*readme*,*uninstall*,*read me*") +
      Item(20, "BUTTON 25,15,0,0", Message(Msg::kAcceptButton)) +
      Item(21, "BUTTON 35,15,0,0", Message(Msg::kCancelButton)) + "  -> esc\n";
  EXPECT_EQ(Transcript(), expected);
}

TEST_F(ConfigurationDialogTest, EveryCheckBoxRoundTripsItsSetting) {
  // The first accept writes every setting, which gives a full set of defaults to compare with.
  // Without it the key would have no values to start from.
  ASSERT_TRUE(RunWith("dialog 20"));
  const std::map<std::string, StoredValue> defaults = Stored();
  for (const auto& c : kChecks) {
    SCOPED_TRACE(c.name);
    // The order matters: 0 comes first, so each box is left at 1, its default, and the next box
    // can again be compared with the unchanged defaults. With 1 first, a 0 would remain and fail
    // the following box.
    for (int state : {0, 1}) {
      ASSERT_TRUE(RunWith("dialog 20 check " + std::to_string(c.item) + " " +
                          std::to_string(state)));
      // Comparing the whole map also proves that switching one box leaves the other values as they
      // were.
      std::map<std::string, StoredValue> expected = defaults;
      expected[c.name] = Dword(static_cast<std::uint32_t>(state));
      EXPECT_EQ(Stored(), expected);
      EXPECT_EQ(host::TheSettings().GetInt(c.setting), state);
    }
  }
}

TEST_F(ConfigurationDialogTest, BothEditLinesRoundTripTheirTexts) {
  const struct {
    int item;
    host::StringSetting setting;
    const char* name;
    const char* text;
  } cases[] = {
      {15, host::StringSetting::prefix, "prefix", "go:to:"},
      // A cleared prefix is stored empty.
      {15, host::StringSetting::prefix, "prefix", ""},
      {19, host::StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED,
       "ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED", "*help*"},
  };
  // The empty prefix follows a stored "go:to:", so it shows that clearing the field overwrites the
  // old text instead of leaving it in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.text);
    ASSERT_TRUE(RunWith("dialog 20 text " + std::to_string(c.item) + " " +
                        Quote(c.text)));
    EXPECT_EQ(Stored()[c.name], host::testing::Text(c.text));
    EXPECT_EQ(host::TheSettings().GetString(c.setting).str(), c.text);
  }
}

TEST_F(ConfigurationDialogTest, AcceptingWithoutAChangeWritesAll21Values) {
  // PANEL_MODE has no control in the dialog. Its 3 survives only if the dialog loads the stored
  // settings before it saves them all.
  Put("PANEL_MODE", Dword(3));
  // Enter on any item but the second button accepts, as the first does.
  for (const char* answer : {"dialog 20", "dialog 15", "dialog 1"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(RunWith(answer));
    const std::map<std::string, StoredValue> stored = Stored();
    // The dialog edits 13 settings, 11 check boxes and two lines; the other 8 of the 21 are
    // written along with them. A setting that is added or removed changes this number.
    EXPECT_EQ(stored.size(), 21u);
    EXPECT_EQ(stored.at("PANEL_MODE"), Dword(3));
    EXPECT_EQ(stored.at("ShowErrors"), Dword(0));
    EXPECT_EQ(stored.at("prefix"), host::testing::Text("cd:cc:"));
  }
}

TEST_F(ConfigurationDialogTest, CancellingWritesNothingWhateverWasChanged) {
  // Both values differ from their defaults, 1 and "cd:cc:", so a cancel that wrote the defaults
  // would be noticed as well as one that wrote the edits.
  Put("CONFIRM_DELETE", Dword(0));
  Put("prefix", host::testing::Text("go:"));
  const std::map<std::string, StoredValue> before = Stored();
  // The second answer changes three controls and then presses item 21, the cancel button, so there
  // are edits that could leak into the registry or the settings.
  const char* const answers[] = {
      "dialog esc",
      "dialog 21 check 6 1 check 1 0 text 15 \"x:\"",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    EXPECT_FALSE(RunWith(answer));
    EXPECT_EQ(Stored(), before);
    // The settings in memory must hold the stored values too, not the edited ones, because the
    // rest of the plugin reads them from there.
    EXPECT_EQ(host::TheSettings().GetInt(host::IntSetting::CONFIRM_DELETE), 0);
    EXPECT_EQ(host::TheSettings().GetInt(host::IntSetting::ShowInDiskMenu), 1);
    EXPECT_EQ(host::TheSettings().GetString(host::StringSetting::prefix).str(),
              "go:");
  }
}

TEST_F(ConfigurationDialogTest, TheStoredSettingsAreLoadedBeforeTheyAreShown) {
  // A change made in memory only is lost; one stored meanwhile is shown.
  host::TheSettings().SetInt(
      host::IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 0);
  Put("CONFIRM_OVERRIDE", Dword(0));
  Answer("dialog 20");
  ASSERT_TRUE(ConfigurationDialog(host::TheSettings()).Run());
  // Item 4 must show the 0 from the registry; its default is 1, so a dialog that did not load
  // first would show the box selected.
  EXPECT_NE(
      Transcript().find(Check(4, "3,4,0,0", Msg::kConfigConfirmOverwrite, 0)),
      std::string::npos);
  // The registry has no value for this setting, so loading brings back its default of 1 and the 0
  // set above is gone. The save then writes that 1.
  EXPECT_EQ(host::TheSettings().GetInt(
                host::IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE),
            1);
  EXPECT_EQ(Stored().at("ST_SELECT_SH_MENU_SHOWCATALOGS_MODE"), Dword(1));
  EXPECT_EQ(Stored().at("CONFIRM_OVERRIDE"), Dword(0));
}

TEST_F(ConfigurationDialogTest, ATextLongerThanAFieldIsKeptWhenLeftAsShown) {
  // 600 characters are more than the edit field can show. Writing back the field's text unchecked
  // would shorten the stored masks even though nobody touched them.
  const std::string masks(600, 'm');
  Put("ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED", host::testing::Text(masks));
  ASSERT_TRUE(RunWith("dialog 20"));
  EXPECT_EQ(Stored().at("ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED"),
            host::testing::Text(masks));
  // Edited, the field's text is what counts.
  ASSERT_TRUE(RunWith("dialog 20 text 19 \"*x*\""));
  EXPECT_EQ(Stored().at("ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED"),
            host::testing::Text("*x*"));
}

TEST_F(ConfigurationDialogTest,
       ConfigureAnswersFalseAndItsChangesShowInPluginInfo) {
  // Switches off both menu entries and changes the prefix, so that three fields of the plugin
  // information must differ from their defaults.
  Answer("dialog 20 check 1 0 check 2 0 text 15 \"go:\"");
  EXPECT_EQ(Configure(0), 0);
  Transcript();
  far::PluginInfo info{};
  GetPluginInfo(&info);
  EXPECT_EQ(info.DiskMenuStringsNumber, 0);
  EXPECT_EQ(info.PluginMenuStringsNumber, 0);
  // The configuration entry does not depend on the two switches: it stays at 1 while both menu
  // counts are 0.
  EXPECT_EQ(info.PluginConfigStringsNumber, 1);
  EXPECT_STREQ(info.CommandPrefix, "go:");

  // Leaves item 2 alone, so the plugins menu must stay off from the first round; the last line of
  // the test confirms it. The argument of Configure changes from 0 to 3 without effect on the
  // answer.
  Answer("dialog 20 check 1 1 text 15 \"\"");
  EXPECT_EQ(Configure(3), 0);
  Transcript();
  GetPluginInfo(&info);
  EXPECT_EQ(info.DiskMenuStringsNumber, 1);
  EXPECT_STREQ(info.CommandPrefix, "");

  // After Esc the information must still match the second round, with the disk menu entry on.
  Answer("dialog esc");
  EXPECT_EQ(Configure(0), 0);
  Transcript();
  GetPluginInfo(&info);
  EXPECT_EQ(info.DiskMenuStringsNumber, 1);
  EXPECT_EQ(info.PluginMenuStringsNumber, 0);
}

TEST_F(ConfigurationDialogTest, AKeyThatCannotBeCreatedEndsConfigureSilently) {
  // A registry key name can have at most 255 characters, so a name of 300 cannot be created.
  const std::string unusableRoot = root_ + "\\" + std::string(300, 'r');
  host::CreateSettings(unusableRoot);
  EXPECT_EQ(Configure(0), 0);
  // An empty transcript means that neither the dialog nor an error message was shown.
  EXPECT_EQ(Transcript(), "");
}

}  // namespace
}  // namespace tavrin::entry
