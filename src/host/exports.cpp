// The fourteen functions the host calls. Each is a thin door: the work is
// done elsewhere, and no error travels back into the host.
#include <cstdint>
#include <string>
#include <type_traits>

#include "commands/executor.h"
#include "commands/plugin_menu.h"
#include "host/guarded_entry.h"
#include "host/host_api.h"
#include "host/plugin_interface.h"
#include "host/settings.h"
#include "panel/catalog_panel.h"

#if defined(_WIN32)
#define TAVRIN_EXPORT
#else
// A build with hidden default visibility would otherwise leave these names out of the library's
// dynamic symbols.
#define TAVRIN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

using tavrin::host::GuardedEntry;

// The build fills the high word, the major version the next byte and the minor version the lowest:
// 1282 is 0x0502, 1 is 0x01 and 70 is 0x46, which gives 0x05020146.
constexpr far::DWORD kMinFarVersion = far::MakeFarVersion(1, 70, 1282);
static_assert(kMinFarVersion == 0x05020146, "1.70 build 1282");

// Message numbers of the three menu entries.
constexpr int kDiskMenuText = 1;
constexpr int kPluginsMenuText = 2;
constexpr int kConfigMenuText = 5;

// The host keeps the list pointers after GetPluginInfo returns.
const char* diskMenuStrings[1];
// Static storage outlives the call; local arrays would leave the host with dangling pointers.
const char* pluginMenuStrings[1];
const char* configStrings[1];

}  // namespace

extern "C" {

TAVRIN_EXPORT void FARAPI SetStartupInfo(const far::PluginStartupInfo* info) {
  // The host services are copied before the settings are created, so if CreateSettings throws, the
  // guard ends the call with the services already usable. A null info changes nothing.
  GuardedEntry([info] {
    if (info == nullptr) return;
    tavrin::host::InitHostApi(*info);
    tavrin::host::CreateSettings(info->RootKey != nullptr ? info->RootKey
                                                          : "");
  });
}

TAVRIN_EXPORT int FARAPI GetMinFarVersion() {
  // The value is below 0x80000000, so it stays positive as an int.
  return static_cast<int>(kMinFarVersion);
}

TAVRIN_EXPORT void FARAPI GetPluginInfo(far::PluginInfo* info) {
  if (info == nullptr) return;
  using tavrin::host::GetText;
  using tavrin::host::IntSetting;
  const tavrin::host::Settings& settings = tavrin::host::TheSettings();
  // The texts are fetched on each call, so the lists follow what the host's GetMsg returns at that
  // moment. GetText answers with an empty string rather than null, so no list entry is ever a null
  // pointer.
  diskMenuStrings[0] = GetText(kDiskMenuText);
  pluginMenuStrings[0] = GetText(kPluginsMenuText);
  configStrings[0] = GetText(kConfigMenuText);

  info->StructSize = sizeof(far::PluginInfo);
  info->Flags = far::PF_FULLCMDLINE;
  info->DiskMenuStrings = diskMenuStrings;
  // The count alone switches the entry: with the setting at 0 the list pointer is still set, but
  // the host is told it holds no strings.
  info->DiskMenuStringsNumber =
      settings.GetInt(IntSetting::ShowInDiskMenu) != 0 ? 1 : 0;
  info->PluginMenuStrings = pluginMenuStrings;
  info->PluginMenuStringsNumber =
      settings.GetInt(IntSetting::ShowInPluginsMenu) != 0 ? 1 : 0;
  info->PluginConfigStrings = configStrings;
  // This count is fixed at 1, so the configuration entry remains even when the settings switch
  // both other entries off.
  info->PluginConfigStringsNumber = 1;
  info->CommandPrefix =
      settings.GetString(tavrin::host::StringSetting::prefix).c_str();
}

TAVRIN_EXPORT far::HANDLE FARAPI OpenPlugin(int openFrom, std::intptr_t item) {
  // The declared return type makes every branch convert to far::HANDLE instead of leaving the
  // lambda to deduce one type from them. An exception in any branch yields the same invalid handle
  // as an unknown openFrom.
  return GuardedEntry(far::InvalidHandle(), [openFrom, item]() -> far::HANDLE {
    switch (openFrom) {
      case far::OPEN_DISKMENU:
        return tavrin::panel::OpenCatalogPanel("");
      case far::OPEN_PLUGINSMENU:
        return tavrin::commands::PluginMenu();
      case far::OPEN_COMMANDLINE: {
        // Only in this case is item treated as an address; the other cases do not look at it.
        const char* line = reinterpret_cast<const char*>(item);
        if (line == nullptr) return far::InvalidHandle();
        return tavrin::commands::OpenFromCommandLine(line);
      }
      default:
        return far::InvalidHandle();
    }
  });
}

// The panel entry points answer neutrally while no panel can be opened.

TAVRIN_EXPORT void FARAPI ClosePlugin(far::HANDLE) {
  GuardedEntry([] {});
}

TAVRIN_EXPORT int FARAPI GetFindData(far::HANDLE, far::PluginPanelItem**,
                                     int*, int) {
  // The 0 reports failure to the host; the list and count arguments are not written.
  return GuardedEntry(0, [] { return 0; });
}

TAVRIN_EXPORT void FARAPI FreeFindData(far::HANDLE, far::PluginPanelItem*,
                                       int) {
  // GetFindData hands out no list, so there is nothing to release.
  GuardedEntry([] {});
}

TAVRIN_EXPORT void FARAPI GetOpenPluginInfo(far::HANDLE,
                                            far::OpenPluginInfo*) {
  // The host's structure is left exactly as it was passed in.
  GuardedEntry([] {});
}

TAVRIN_EXPORT int FARAPI SetDirectory(far::HANDLE, const char*, int) {
  // Tells the host that the directory was not changed.
  return GuardedEntry(0, [] { return 0; });
}

TAVRIN_EXPORT int FARAPI MakeDirectory(far::HANDLE, char*, int) {
  return GuardedEntry(0, [] { return 0; });
}

TAVRIN_EXPORT int FARAPI PutFiles(far::HANDLE, far::PluginPanelItem*, int,
                                  int, int) {
  return GuardedEntry(0, [] { return 0; });
}

TAVRIN_EXPORT int FARAPI ProcessKey(far::HANDLE, int, unsigned int) {
  // With 0 the key counts as not handled, and the host goes on to process it itself.
  return GuardedEntry(0, [] { return 0; });
}

TAVRIN_EXPORT int FARAPI ProcessEvent(far::HANDLE, int, void*) {
  // Likewise 0 leaves the event to the host's own processing.
  return GuardedEntry(0, [] { return 0; });
}

// The configuration dialog is still to come; FALSE tells the host that
// nothing changed.
TAVRIN_EXPORT int FARAPI Configure(int) {
  return GuardedEntry(0, [] { return 0; });
}

}  // extern "C"

// Every export has exactly the type the host calls it through.
static_assert(std::is_same_v<decltype(&SetStartupInfo), far::SetStartupInfoFn>);
// The unnamed parameters above still count in these comparisons: dropping an unused one, such as
// the void* of ProcessEvent, would change the function's type and stop the build.
static_assert(
    std::is_same_v<decltype(&GetMinFarVersion), far::GetMinFarVersionFn>);
static_assert(std::is_same_v<decltype(&GetPluginInfo), far::GetPluginInfoFn>);
static_assert(std::is_same_v<decltype(&OpenPlugin), far::OpenPluginFn>);
static_assert(std::is_same_v<decltype(&ClosePlugin), far::ClosePluginFn>);
static_assert(std::is_same_v<decltype(&GetFindData), far::GetFindDataFn>);
static_assert(std::is_same_v<decltype(&FreeFindData), far::FreeFindDataFn>);
static_assert(
    std::is_same_v<decltype(&GetOpenPluginInfo), far::GetOpenPluginInfoFn>);
static_assert(std::is_same_v<decltype(&SetDirectory), far::SetDirectoryFn>);
static_assert(std::is_same_v<decltype(&MakeDirectory), far::MakeDirectoryFn>);
static_assert(std::is_same_v<decltype(&PutFiles), far::PutFilesFn>);
static_assert(std::is_same_v<decltype(&ProcessKey), far::ProcessKeyFn>);
static_assert(std::is_same_v<decltype(&ProcessEvent), far::ProcessEventFn>);
static_assert(std::is_same_v<decltype(&Configure), far::ConfigureFn>);
