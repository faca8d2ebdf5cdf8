// The fourteen functions the Linux host looks up by name, with its records:
// each converts what differs from ours and forwards to the same bodies as
// the 1.70 module's exports (entry_points.cpp).
#include <cstdint>
#include <type_traits>
#include <vector>

#include "abi/mb_interface.h"
#include "entry/entry_points.h"
#include "entry/guarded_entry.h"
#include "entry/mb/host_lists.h"
#include "entry/mb/host_services.h"
#include "entry/mb/panel_records.h"

#define TAVRIN_EXPORT __attribute__((visibility("default")))

namespace entry = tavrin::entry;
namespace bridge = tavrin::entry::mb;
using tavrin::entry::GuardedEntry;

extern "C" {

TAVRIN_EXPORT void SetStartupInfo(const far::mb::PluginStartupInfo* info) {
  if (info == nullptr) return;
  const far::PluginStartupInfo ours = bridge::AdaptStartupInfo(*info);
  entry::SetStartupInfo(&ours);
}

// Any version of this host: its plugin interface has kept these records
// since its first releases, and the 1.70 number would be refused.
TAVRIN_EXPORT int GetMinFarVersion() { return 0; }

TAVRIN_EXPORT void GetPluginInfo(far::PluginInfo* info) {
  entry::GetPluginInfo(info);
}

TAVRIN_EXPORT far::HANDLE OpenPlugin(int openFrom, std::intptr_t item) {
  return entry::OpenPlugin(openFrom, item);
}

TAVRIN_EXPORT void ClosePlugin(far::HANDLE panel) { entry::ClosePlugin(panel); }

TAVRIN_EXPORT int GetFindData(far::HANDLE panel,
                              far::mb::PluginPanelItem** items, int* count,
                              int opMode) {
  if (items == nullptr || count == nullptr) return 0;
  far::PluginPanelItem* ours = nullptr;
  int number = 0;
  if (entry::GetFindData(panel, &ours, &number, opMode) == 0) return 0;
  const int handed = GuardedEntry(0, [&] {
    *items = bridge::HandOver(ours, number);
    *count = number;
    return 1;
  });
  // A list the host never gets is released at once.
  if (handed == 0) entry::FreeFindData(panel, ours, number);
  return handed;
}

TAVRIN_EXPORT void FreeFindData(far::HANDLE panel,
                                far::mb::PluginPanelItem* items, int count) {
  far::PluginPanelItem* ours = bridge::TakeBack(items);
  if (ours != nullptr) entry::FreeFindData(panel, ours, count);
}

TAVRIN_EXPORT void GetOpenPluginInfo(far::HANDLE panel,
                                     far::mb::OpenPluginInfo* info) {
  if (info == nullptr) return;
  far::OpenPluginInfo ours{};
  ours.StructSize = sizeof ours;
  entry::GetOpenPluginInfo(panel, &ours);
  bridge::ToHostOpenPluginInfo(ours, info);
}

TAVRIN_EXPORT int SetDirectory(far::HANDLE panel, const char* directory,
                               int opMode) {
  return entry::SetDirectory(panel, directory, opMode);
}

TAVRIN_EXPORT int MakeDirectory(far::HANDLE panel, char* name, int opMode) {
  return entry::MakeDirectory(panel, name, opMode);
}

TAVRIN_EXPORT int PutFiles(far::HANDLE panel, far::mb::PluginPanelItem* items,
                           int count, int move, int opMode) {
  std::vector<far::PluginPanelItem> ours;
  if (!GuardedEntry(false, [&] {
        ours = bridge::ToOurItems(items, count);
        return true;
      })) {
    return 0;
  }
  return entry::PutFiles(panel, ours.empty() ? nullptr : ours.data(),
                         static_cast<int>(ours.size()), move, opMode);
}

// Every key comes twice, first with PKF_PREPROCESS: it acts on the second
// call only. Calls with the placeholder key 0x01 carry no key at all.
TAVRIN_EXPORT int ProcessKey(far::HANDLE panel, int key,
                             unsigned int controlState) {
  if ((controlState & far::mb::PKF_PREPROCESS) != 0 || key == far::mb::kNoKey) {
    return 0;
  }
  return entry::ProcessKey(panel, key, controlState);
}

TAVRIN_EXPORT int ProcessEvent(far::HANDLE panel, int event, void* param) {
  return entry::ProcessEvent(panel, event, param);
}

TAVRIN_EXPORT int Configure(int itemNumber) {
  return entry::Configure(itemNumber);
}

}  // extern "C"

// Every export has exactly the type the host calls it through.
static_assert(
    std::is_same_v<decltype(&SetStartupInfo), far::mb::SetStartupInfoFn>);
static_assert(
    std::is_same_v<decltype(&GetMinFarVersion), far::GetMinFarVersionFn>);
static_assert(std::is_same_v<decltype(&GetPluginInfo), far::GetPluginInfoFn>);
static_assert(std::is_same_v<decltype(&OpenPlugin), far::OpenPluginFn>);
static_assert(std::is_same_v<decltype(&ClosePlugin), far::ClosePluginFn>);
static_assert(std::is_same_v<decltype(&GetFindData), far::mb::GetFindDataFn>);
static_assert(std::is_same_v<decltype(&FreeFindData), far::mb::FreeFindDataFn>);
static_assert(
    std::is_same_v<decltype(&GetOpenPluginInfo), far::mb::GetOpenPluginInfoFn>);
static_assert(std::is_same_v<decltype(&SetDirectory), far::SetDirectoryFn>);
static_assert(std::is_same_v<decltype(&MakeDirectory), far::MakeDirectoryFn>);
static_assert(std::is_same_v<decltype(&PutFiles), far::mb::PutFilesFn>);
static_assert(std::is_same_v<decltype(&ProcessKey), far::ProcessKeyFn>);
static_assert(std::is_same_v<decltype(&ProcessEvent), far::ProcessEventFn>);
static_assert(std::is_same_v<decltype(&Configure), far::ConfigureFn>);
