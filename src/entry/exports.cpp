// The fourteen functions the host looks up by name, with the host's calling
// convention; each forwards to its body in entry_points.cpp.
#include <cstdint>
#include <type_traits>

#include "abi/plugin_interface.h"
#include "entry/entry_points.h"

#if defined(_WIN32)
// Exported through Tavrin.def under the plain names.
#define TAVRIN_EXPORT
#else
// Keeps the plain names visible to the host's lookup even when the build hides symbols by default.
#define TAVRIN_EXPORT __attribute__((visibility("default")))
#endif

namespace entry = tavrin::entry;

extern "C" {

TAVRIN_EXPORT void FARAPI SetStartupInfo(const far::PluginStartupInfo* info) {
  // The qualifier is needed here and in every forwarder below: inside an export the bare name
  // means the export itself, so the call would recurse without end. A null info is passed on as it
  // is, and the body returns before reading it.
  entry::SetStartupInfo(info);
}

TAVRIN_EXPORT int FARAPI GetMinFarVersion() {
  // The packed number holds the build in its high word, then the major and minor bytes: 1282 is
  // 0x0502, 1 is 0x01 and 70 is 0x46, which gives 0x05020146.
  return entry::GetMinFarVersion();
}

TAVRIN_EXPORT void FARAPI GetPluginInfo(far::PluginInfo* info) {
  entry::GetPluginInfo(info);
}

TAVRIN_EXPORT far::HANDLE FARAPI OpenPlugin(int openFrom, std::intptr_t item) {
  // What item means depends on openFrom: for the command line it carries the address of the text,
  // so its type must be wide enough for a pointer; the two menus do not read it.
  return entry::OpenPlugin(openFrom, item);
}

TAVRIN_EXPORT void FARAPI ClosePlugin(far::HANDLE panel) {
  entry::ClosePlugin(panel);
}

TAVRIN_EXPORT int FARAPI GetFindData(far::HANDLE panel,
                                     far::PluginPanelItem** items, int* count,
                                     int opMode) {
  return entry::GetFindData(panel, items, count, opMode);
}

TAVRIN_EXPORT void FARAPI FreeFindData(far::HANDLE panel,
                                       far::PluginPanelItem* items, int count) {
  // count goes no further than the body, which releases the list by panel and address alone.
  entry::FreeFindData(panel, items, count);
}

TAVRIN_EXPORT void FARAPI GetOpenPluginInfo(far::HANDLE panel,
                                            far::OpenPluginInfo* info) {
  entry::GetOpenPluginInfo(panel, info);
}

TAVRIN_EXPORT int FARAPI SetDirectory(far::HANDLE panel, const char* directory,
                                      int opMode) {
  return entry::SetDirectory(panel, directory, opMode);
}

TAVRIN_EXPORT int FARAPI MakeDirectory(far::HANDLE panel, char* name,
                                       int opMode) {
  return entry::MakeDirectory(panel, name, opMode);
}

TAVRIN_EXPORT int FARAPI PutFiles(far::HANDLE panel,
                                  far::PluginPanelItem* items, int count,
                                  int move, int opMode) {
  // move stops at the body, so 0 and 1 lead to the same call of the panel.
  return entry::PutFiles(panel, items, count, move, opMode);
}

TAVRIN_EXPORT int FARAPI ProcessKey(far::HANDLE panel, int key,
                                    unsigned int controlState) {
  return entry::ProcessKey(panel, key, controlState);
}

TAVRIN_EXPORT int FARAPI ProcessEvent(far::HANDLE panel, int event,
                                      void* param) {
  return entry::ProcessEvent(panel, event, param);
}

TAVRIN_EXPORT int FARAPI Configure(int itemNumber) {
  // The body ignores itemNumber, since GetPluginInfo offers a single configuration entry.
  return entry::Configure(itemNumber);
}

}  // extern "C"

// Every export has exactly the type the host calls it through.
static_assert(std::is_same_v<decltype(&SetStartupInfo), far::SetStartupInfoFn>);
// The comparison is exact: since C++17 noexcept is part of a function's type, so adding it to an
// export alone would stop the build here.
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
