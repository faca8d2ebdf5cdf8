/*
 * Turns the host's calls on a handle into calls on a catalog panel. The set behind OpenPanels is
 * the shared state: opening adds a panel's address, closing removes it, and the calls in between
 * look the handle up there before they touch the panel. A panel that is found does the work
 * through its own methods or through the free functions for navigation, edits, transfers and keys.
 */
#include "panel/panel_entry.h"

#include <memory>
#include <set>

#include "panel/catalog_panel.h"
#include "panel/panel_edits.h"
#include "panel/panel_keys.h"
#include "panel/panel_navigation.h"
#include "panel/panel_transfers.h"

namespace tavrin::panel {

namespace {

// The open panels. Never destroyed: the host closes its panels before it
// unloads the module, and unloading runs no destructor of ours.
std::set<CatalogPanel*>& OpenPanels() {
  static auto* panels = new std::set<CatalogPanel*>;
  return *panels;
}

}  // namespace

far::HANDLE OpenCatalogPanel(const std::string& catalogPath) {
  auto panel = std::make_unique<CatalogPanel>(catalogPath);
  // Recorded while the unique_ptr still owns the panel, so an insert that throws frees it again.
  // After release the panel lives until ClosePanel deletes it.
  OpenPanels().insert(panel.get());
  return panel.release()->Handle();
}

CatalogPanel* PanelOfHandle(far::HANDLE handle) {
  // The cast only makes a key to compare and nothing is read through it, so a handle already
  // closed can still be looked up.
  const auto it = OpenPanels().find(static_cast<CatalogPanel*>(handle));
  return it == OpenPanels().end() ? nullptr : *it;
}

void ClosePanel(far::HANDLE handle) {
  CatalogPanel* panel = PanelOfHandle(handle);
  if (panel == nullptr) return;
  // Erased before the delete, so that no lookup made while the destructor runs finds the panel.
  OpenPanels().erase(panel);
  delete panel;
}

int GetFindData(far::HANDLE handle, far::PluginPanelItem** items, int* count,
                int opMode) {
  CatalogPanel* panel = PanelOfHandle(handle);
  if (panel == nullptr || items == nullptr || count == nullptr) return 0;
  return panel->GetFindData(items, count, opMode) ? 1 : 0;
}

void FreeFindData(far::HANDLE handle, far::PluginPanelItem* items) {
  if (CatalogPanel* panel = PanelOfHandle(handle)) panel->FreeFindData(items);
}

void GetOpenPluginInfo(far::HANDLE handle, far::OpenPluginInfo* info) {
  CatalogPanel* panel = PanelOfHandle(handle);
  if (panel != nullptr && info != nullptr) panel->GetOpenPluginInfo(info);
}

int ProcessEvent(far::HANDLE handle, int event) {
  CatalogPanel* panel = PanelOfHandle(handle);
  return panel != nullptr ? panel->ProcessEvent(event) : 0;
}

int SetDirectory(far::HANDLE handle, const char* directory, int opMode) {
  CatalogPanel* panel = PanelOfHandle(handle);
  if (panel == nullptr || directory == nullptr) return 0;
  // Before "::" only namespaces and types are looked up, so this panel is the namespace despite
  // the local variable; the argument types then pick the overload that takes a CatalogPanel.
  return panel::SetDirectory(*panel, platform::OemText(directory), opMode);
}

int MakeDirectory(far::HANDLE handle) {
  CatalogPanel* panel = PanelOfHandle(handle);
  return panel != nullptr ? panel::MakeDirectory(*panel) : 0;
}

int PutFiles(far::HANDLE handle, const far::PluginPanelItem* items, int count,
             int opMode) {
  CatalogPanel* panel = PanelOfHandle(handle);
  return panel != nullptr ? panel::PutFiles(*panel, items, count, opMode) : 0;
}

int ProcessKey(far::HANDLE handle, int key, unsigned controlState) {
  CatalogPanel* panel = PanelOfHandle(handle);
  return panel != nullptr ? panel::ProcessKey(*panel, key, controlState) : 0;
}

void ReloadOtherPanels(const CatalogPanel* except) {
  // The loop walks the live set, so ReloadLists must not open or close a panel. A null except
  // reloads them all.
  for (CatalogPanel* panel : OpenPanels()) {
    if (panel != except) panel->ReloadLists(kReloadAll);
  }
}

}  // namespace tavrin::panel
