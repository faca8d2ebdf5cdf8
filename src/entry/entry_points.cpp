// The bodies of the exported functions: thin doors to the work done
// elsewhere, each (but the two that cannot fail) inside a catch-all.
#include "entry/entry_points.h"

#include <string>

#include "commands/executor.h"
#include "commands/plugin_menu.h"
#include "entry/configuration_dialog.h"
#include "entry/guarded_entry.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "panel/panel_entry.h"

namespace tavrin::entry {

namespace {

constexpr far::DWORD kMinFarVersion = far::MakeFarVersion(1, 70, 1282);
static_assert(kMinFarVersion == 0x05020146, "1.70 build 1282");

// The host keeps the list pointers after GetPluginInfo returns.
const char* diskMenuStrings[1];
const char* pluginMenuStrings[1];
const char* configStrings[1];

}  // namespace

void SetStartupInfo(const far::PluginStartupInfo* info) noexcept {
  GuardedEntry([info] {
    if (info == nullptr) return;
    host::InitHostApi(*info);
    host::CreateSettings(info->RootKey != nullptr ? info->RootKey : "");
  });
}

int GetMinFarVersion() noexcept { return static_cast<int>(kMinFarVersion); }

void GetPluginInfo(far::PluginInfo* info) {
  if (info == nullptr) return;
  const host::Settings& settings = host::TheSettings();
  // Fetched anew on every call: the host may have switched its language.
  diskMenuStrings[0] = host::GetText(host::Msg::kDiskMenuEntry).c_str();
  pluginMenuStrings[0] = host::GetText(host::Msg::kPluginsMenuEntry).c_str();
  configStrings[0] = host::GetText(host::Msg::kConfigMenuEntry).c_str();

  info->StructSize = sizeof(far::PluginInfo);
  info->Flags = far::PF_FULLCMDLINE;
  info->DiskMenuStrings = diskMenuStrings;
  info->DiskMenuStringsNumber =
      settings.GetInt(host::IntSetting::ShowInDiskMenu) != 0 ? 1 : 0;
  info->PluginMenuStrings = pluginMenuStrings;
  info->PluginMenuStringsNumber =
      settings.GetInt(host::IntSetting::ShowInPluginsMenu) != 0 ? 1 : 0;
  info->PluginConfigStrings = configStrings;
  info->PluginConfigStringsNumber = 1;
  info->CommandPrefix = settings.GetString(host::StringSetting::prefix).c_str();
}

far::HANDLE OpenPlugin(int openFrom, std::intptr_t item) noexcept {
  return GuardedEntry(far::InvalidHandle(), [openFrom, item]() -> far::HANDLE {
    switch (openFrom) {
      case far::OPEN_DISKMENU:
        return panel::OpenCatalogPanel("");
      case far::OPEN_PLUGINSMENU:
        return commands::PluginMenu();
      case far::OPEN_COMMANDLINE: {
        const char* line = reinterpret_cast<const char*>(item);
        if (line == nullptr) return far::InvalidHandle();
        return commands::OpenFromCommandLine(platform::OemText(line));
      }
      default:
        return far::InvalidHandle();
    }
  });
}

// The catalog panel's entry points; a handle that names no open panel gets
// the neutral answer.

void ClosePlugin(far::HANDLE panel) noexcept {
  GuardedEntry([panel] { panel::ClosePanel(panel); });
}

int GetFindData(far::HANDLE panel, far::PluginPanelItem** items, int* count,
                int opMode) noexcept {
  return GuardedEntry(
      0, [=] { return panel::GetFindData(panel, items, count, opMode); });
}

void FreeFindData(far::HANDLE panel, far::PluginPanelItem* items,
                  int) noexcept {
  GuardedEntry([=] { panel::FreeFindData(panel, items); });
}

void GetOpenPluginInfo(far::HANDLE panel, far::OpenPluginInfo* info) noexcept {
  GuardedEntry([=] { panel::GetOpenPluginInfo(panel, info); });
}

int SetDirectory(far::HANDLE panel, const char* directory,
                 int opMode) noexcept {
  return GuardedEntry(
      0, [=] { return panel::SetDirectory(panel, directory, opMode); });
}

// The name is the host's buffer for the new directory's name; the panel
// asks for the name itself and leaves the buffer alone.
int MakeDirectory(far::HANDLE panel, char*, int) noexcept {
  return GuardedEntry(0, [=] { return panel::MakeDirectory(panel); });
}

// Nothing is deleted on the source side, so a move is taken as a copy.
int PutFiles(far::HANDLE panel, far::PluginPanelItem* items, int count, int,
             int opMode) noexcept {
  return GuardedEntry(
      0, [=] { return panel::PutFiles(panel, items, count, opMode); });
}

int ProcessKey(far::HANDLE panel, int key, unsigned int controlState) noexcept {
  return GuardedEntry(
      0, [=] { return panel::ProcessKey(panel, key, controlState); });
}

int ProcessEvent(far::HANDLE panel, int event, void*) noexcept {
  return GuardedEntry(0, [=] { return panel::ProcessEvent(panel, event); });
}

int Configure(int) noexcept {
  return GuardedEntry(0, [] {
    ConfigurationDialog(host::TheSettings()).Run();
    return 0;
  });
}

}  // namespace tavrin::entry
