// The panel's side of the host's panel entry points: a handle names an open
// catalog panel (its address) until ClosePlugin; a handle that names none
// gets the neutral answer. The entry layer puts these inside its catch-all.
#pragma once

#include <string>

#include "abi/plugin_interface.h"

namespace tavrin::panel {

class CatalogPanel;

// Opens a catalog panel on catalogPath (ANSI; empty for the root catalog)
// and returns its handle.
far::HANDLE OpenCatalogPanel(const std::string& catalogPath);
// The open panel a handle names, or null.
CatalogPanel* PanelOfHandle(far::HANDLE handle);

// Frees the panel with everything it handed out; nothing for other handles.
void ClosePanel(far::HANDLE handle);
// False for a handle that names no panel.
int GetFindData(far::HANDLE handle, far::PluginPanelItem** items, int* count,
                int opMode);
void FreeFindData(far::HANDLE handle, far::PluginPanelItem* items);
void GetOpenPluginInfo(far::HANDLE handle, far::OpenPluginInfo* info);
int ProcessEvent(far::HANDLE handle, int event);

// Navigation, new catalogs, dropped folders and keys; 0 for a handle that
// names no panel.
int SetDirectory(far::HANDLE handle, const char* directory, int opMode);
int MakeDirectory(far::HANDLE handle);
int PutFiles(far::HANDLE handle, const far::PluginPanelItem* items, int count,
             int opMode);
int ProcessKey(far::HANDLE handle, int key, unsigned controlState);

// Reads the lists of every open panel but except again, so that a host
// update of another panel shows what except changed.
void ReloadOtherPanels(const CatalogPanel* except);

}  // namespace tavrin::panel
