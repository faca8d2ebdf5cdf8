// The panel description: title, flags, the panel modes from PANEL_MODE and
// the key bar.
#include <climits>
#include <cstring>
#include <string>

#include "host/settings.h"
#include "panel/plugin_info.h"
#include "panel_fixture.h"

namespace tavrin::panel::testing {
namespace {

// Checks what an open catalog panel reports about itself when the host asks for its description.
// The tests open a panel, fetch the description through one helper and compare its fields with the
// catalog path, the current settings and the localized texts. Null strings are turned into
// "(null)" before comparing, so a missing text and an empty one stay distinct. The last test calls
// the entry functions with handles that belong to no panel.
std::string Text(const char* text) { return text ? text : "(null)"; }

// Zeroing first means a field the panel does not set reads as null or 0. The struct is returned by
// value but its strings and arrays are only pointers, so the tests read them while the panel is
// still open.
far::OpenPluginInfo InfoOf(CatalogPanel* panel) {
  far::OpenPluginInfo info;
  std::memset(&info, 0, sizeof info);
  info.StartSortMode = 7;  // left as the host passed it
  panel->GetOpenPluginInfo(&info);
  return info;
}

TEST_F(PanelTest, DescriptionNamesTheCatalog) {
  MakeCatalog("", "Work");
  MakeCatalog("Work", "Src");
  // "Work/Src" is opened without a leading slash but must be reported as "/Work/Src"; the root is
  // reported as an empty path, giving the bare title "Tavrin:".
  for (const auto& c : {std::pair<std::string, std::string>{"", ""},
                        {"Work/Src", "/Work/Src"}}) {
    SCOPED_TRACE(c.first);
    CatalogPanel* panel = Open(c.first);
    const far::OpenPluginInfo info = InfoOf(panel);
    EXPECT_EQ(info.StructSize, static_cast<int>(sizeof info));
    // Filter, highlighting and "..", the selection as it is, names as they
    // are (shown alone, right-aligned, in their case); no sort groups, no
    // real names, no external operations.
    EXPECT_EQ(info.Flags,
              static_cast<far::DWORD>(
                  far::OPIF_USEFILTER | far::OPIF_USEHIGHLIGHTING |
                  far::OPIF_ADDDOTS | far::OPIF_RAWSELECTION |
                  far::OPIF_SHOWNAMESONLY | far::OPIF_SHOWRIGHTALIGNNAMES |
                  far::OPIF_SHOWPRESERVECASE));
    EXPECT_EQ(Text(info.CurDir), c.second);
    EXPECT_EQ(Text(info.PanelTitle), "Tavrin:" + c.second);
    EXPECT_EQ(Text(info.Format),
              host::GetText(host::Msg::kPanelFormat).c_str());
    EXPECT_EQ(info.HostFile, nullptr);
    EXPECT_EQ(info.InfoLinesNumber, 0);
    EXPECT_EQ(info.DescrFilesNumber, 0);
    EXPECT_EQ(info.StartSortMode, 7);
    // Compares the title the host holds for the panel, not just the one returned to the direct
    // call above.
    EXPECT_EQ(host_.PanelAt(standin::Side::Left).pluginTitle,
              "Tavrin:" + c.second);
    host_.ClosePluginPanel(standin::Side::Left, "");
  }
}

// The start mode is always a digit: a setting outside 0 to 9 is taken as 6.
TEST_F(PanelTest, StartModeFromThePanelModeSetting) {
  // Covers both ends of the valid range and the values just outside it. 48 is the character code
  // of '0': it must count as out of range and give mode 6, not be read as the digit 0.
  const struct {
    int setting;
    int mode;
  } cases[] = {{0, 0},  {6, 6},   {8, 8},       {9, 9},       {10, 6}, {11, 6},
               {-1, 6}, {100, 6}, {INT_MIN, 6}, {INT_MAX, 6}, {48, 6}};
  // Opened once, before the settings change, so each new value must be picked up when the
  // description is requested, not when the panel is created.
  CatalogPanel* panel = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    host::TheSettings().SetInt(host::IntSetting::PANEL_MODE, c.setting);
    EXPECT_EQ(PanelModeOf(c.setting), c.mode);
    const far::OpenPluginInfo info = InfoOf(panel);
    // The mode is passed as a character: setting 8 gives '8', while setting 10 falls back to 6 and
    // gives '6'.
    EXPECT_EQ(info.StartPanelMode, '0' + c.mode);
    ASSERT_EQ(info.PanelModesNumber, 10);
    const far::PanelMode* modes = info.PanelModesArray;
    EXPECT_EQ(Text(modes[c.mode].ColumnWidths), "8,0");
    for (int m = 0; m < 10; ++m) {
      SCOPED_TRACE(m);
      // Only the chosen mode carries widths. When the setting goes from 6 to 8, mode 6 must have
      // null widths again, so nothing may linger from the previous request.
      if (m != c.mode) {
        EXPECT_EQ(modes[m].ColumnWidths, nullptr);
      }
      // Modes 6 and 8 keep their column types whichever mode is chosen; the others define none.
      if (m != 6 && m != 8) {
        EXPECT_EQ(modes[m].ColumnTypes, nullptr);
      }
      EXPECT_EQ(modes[m].FullScreen, 0);
    }
    EXPECT_EQ(Text(modes[6].ColumnTypes), "N,Z");
    EXPECT_EQ(Text(modes[8].ColumnTypes), "N,Z,C0");
    ASSERT_NE(modes[8].ColumnTitles, nullptr);
    for (int i = 0; i < host::kColumnTitles.count; ++i) {
      EXPECT_EQ(Text(modes[8].ColumnTitles[i]),
                host::GetText(host::kColumnTitles.At(i)).c_str());
    }
  }
}

TEST_F(PanelTest, KeyBarLabelsFunctionKeysThreeAndFiveToEight) {
  const far::OpenPluginInfo info = InfoOf(Open());
  ASSERT_NE(info.KeyBar, nullptr);
  const far::KeyBarTitles& bar = *info.KeyBar;
  // Indexed from 0, so entry 2 is F3 and entries 4 to 7 are F5 to F8. F3 expects an empty label,
  // which differs from the null of the unlabelled keys.
  const char* const expected[12] = {
      nullptr,
      nullptr,
      "",
      nullptr,
      host::GetText(host::Msg::kKeyBarCopy).c_str(),
      host::GetText(host::Msg::kKeyBarMove).c_str(),
      host::GetText(host::Msg::kKeyBarMakeCatalog).c_str(),
      host::GetText(host::Msg::kKeyBarDelete).c_str(),
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  for (int key = 0; key < 12; ++key) {
    SCOPED_TRACE(key + 1);
    EXPECT_EQ(Text(bar.Titles[key]), Text(expected[key]));
    EXPECT_EQ(bar.CtrlTitles[key], nullptr);
    EXPECT_EQ(bar.AltTitles[key], nullptr);
    EXPECT_EQ(bar.ShiftTitles[key], nullptr);
  }
}

// Handles that name no open panel get the neutral answers.
TEST_F(PanelTest, HandlesOfNoPanelAreAnsweredNeutrally) {
  CatalogPanel* panel = Open();
  far::PluginPanelItem* items = nullptr;
  // A value no real listing would give, so the check after the loop can tell that the count was
  // never written.
  int count = -1;
  // Its address is a valid pointer that is not a panel, so the lookup must reject more than null
  // and the invalid handle.
  int other = 0;
  for (far::HANDLE handle :
       {static_cast<far::HANDLE>(nullptr), static_cast<far::HANDLE>(&other),
        far::InvalidHandle()}) {
    EXPECT_EQ(GetFindData(handle, &items, &count, 0), 0);
    EXPECT_EQ(ProcessEvent(handle, far::FE_IDLE), 0);
    ClosePanel(handle);
  }
  EXPECT_EQ(count, -1);
  // ClosePanel returns nothing to check, so this confirms that closing the foreign handles left
  // the open panel registered.
  EXPECT_EQ(PanelOfHandle(panel->Handle()), panel);
}

}  // namespace
}  // namespace tavrin::panel::testing
