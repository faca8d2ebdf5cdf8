#include "panel/plugin_info.h"

#include <cstring>

#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::panel {

namespace {

constexpr char kTitlePrefix[] = "Tavrin:";
using host::Msg;

// Key-bar labels by function key (F5 to F8); F3 is blank.
constexpr struct {
  int key;
  Msg text;
} kKeyLabels[] = {{5, Msg::kKeyBarCopy},
                  {6, Msg::kKeyBarMove},
                  {7, Msg::kKeyBarMakeCatalog},
                  {8, Msg::kKeyBarDelete}};

// The host keeps these pointers after GetOpenPluginInfo returns; the texts
// are fetched again on every call, so a language switch shows at once.
far::PanelMode panelModes[kPanelModeCount];
char* columnTitles[host::kColumnTitles.count];
far::KeyBarTitles keyBar;
char narrowNameWidths[] = "8,0";
char nameAndValue[] = "N,Z";
char nameValueAndStatus[] = "N,Z,C0";
char blankLabel[] = "";

// The host's fields are not const but it only reads them.
char* Text(Msg message) {
  return const_cast<char*>(host::GetText(message).c_str());
}

void FillPanelModes(int mode) {
  std::memset(panelModes, 0, sizeof panelModes);
  panelModes[mode].ColumnWidths = narrowNameWidths;
  panelModes[6].ColumnTypes = nameAndValue;
  for (int i = 0; i < host::kColumnTitles.count; ++i) {
    columnTitles[i] = Text(host::kColumnTitles.At(i));
  }
  panelModes[8].ColumnTypes = nameValueAndStatus;
  panelModes[8].ColumnTitles = columnTitles;
}

void FillKeyBar() {
  std::memset(&keyBar, 0, sizeof keyBar);
  keyBar.Titles[2] = blankLabel;
  for (const auto& label : kKeyLabels) {
    // Titles counts from 0: F5 is slot 4 and gets message 10.
    keyBar.Titles[label.key - 1] = Text(label.text);
  }
}

}  // namespace

int PanelModeOf(int setting) {
  return setting >= 0 && setting < kPanelModeCount ? setting
                                                   : kDefaultPanelMode;
}

void FillOpenPluginInfo(const platform::OemText& catalogPath,
                        std::string* title, far::OpenPluginInfo* info) {
  const int mode =
      PanelModeOf(host::TheSettings().GetInt(host::IntSetting::PANEL_MODE));
  FillPanelModes(mode);
  FillKeyBar();
  *title = kTitlePrefix + catalogPath.str();

  info->StructSize = sizeof *info;
  info->Flags = kPanelFlags;
  info->HostFile = nullptr;
  info->CurDir = catalogPath.c_str();
  info->Format = host::GetText(Msg::kPanelFormat).c_str();
  info->PanelTitle = title->c_str();
  info->InfoLines = nullptr;
  info->InfoLinesNumber = 0;
  info->DescrFiles = nullptr;
  info->DescrFilesNumber = 0;
  info->PanelModesArray = panelModes;
  info->PanelModesNumber = kPanelModeCount;
  info->StartPanelMode = '0' + mode;
  info->KeyBar = &keyBar;
}

}  // namespace tavrin::panel
