// What the fourteen exported functions do, apart from their calling
// convention: exports.cpp only forwards the host's calls here. Every entry
// point but GetMinFarVersion and GetPluginInfo catches whatever escapes its
// body and answers with its neutral result, so no error reaches the host.
#pragma once

#include <cstdint>

#include "abi/plugin_interface.h"

namespace tavrin::entry {

// Copies the startup structures and creates the settings; a settings key
// that cannot be created leaves the defaults.
void SetStartupInfo(const far::PluginStartupInfo* info) noexcept;
// MAKEFARVERSION(1, 70, 1282).
int GetMinFarVersion() noexcept;
// The menu entries and the command prefix, from the current settings.
void GetPluginInfo(far::PluginInfo* info);
// The disk menu, the plugins menu and the command line; anything else, or a
// failure, gives INVALID_HANDLE_VALUE.
far::HANDLE OpenPlugin(int openFrom, std::intptr_t item) noexcept;

// The panel entry points, forwarded to the catalog panel; a handle that
// names no panel gets the neutral answer.
void ClosePlugin(far::HANDLE panel) noexcept;
int GetFindData(far::HANDLE panel, far::PluginPanelItem** items, int* count,
                int opMode) noexcept;
void FreeFindData(far::HANDLE panel, far::PluginPanelItem* items,
                  int count) noexcept;
void GetOpenPluginInfo(far::HANDLE panel, far::OpenPluginInfo* info) noexcept;
int SetDirectory(far::HANDLE panel, const char* directory, int opMode) noexcept;
int MakeDirectory(far::HANDLE panel, char* name, int opMode) noexcept;
int PutFiles(far::HANDLE panel, far::PluginPanelItem* items, int count,
             int move, int opMode) noexcept;
int ProcessKey(far::HANDLE panel, int key, unsigned int controlState) noexcept;
int ProcessEvent(far::HANDLE panel, int event, void* param) noexcept;
// Always FALSE, so the host does not redraw its panels afterwards.
int Configure(int itemNumber) noexcept;

}  // namespace tavrin::entry
