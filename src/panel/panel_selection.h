// What the catalog panel's keys act on: the items the host reports as
// selected (the current item when nothing is marked), copied out of the
// host's arrays, which stay valid only until its next call, and the store
// records those items stand for.
#pragma once

#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "platform/page_text.h"
#include "store/shortcut.h"

namespace tavrin::panel {

class CatalogPanel;

struct PanelSelection {
  // The panel's information without its item arrays.
  far::PanelInfo info{};
  // The selected items in the host's order; ".." is never one of them.
  std::vector<far::PluginPanelItem> items;

  const far::PluginPanelItem* First() const {
    return items.empty() ? nullptr : &items.front();
  }
};

// Reads the panel's information (FCTL_GETPANELINFO on handle) with copies
// of its selected items; false when the host gives none.
bool ReadSelection(far::HANDLE handle, PanelSelection* selection);

// The item's file name as the host lists it.
platform::OemText ItemName(const far::PluginPanelItem& item);
bool IsFolder(const far::PluginPanelItem& item);

// The shortcut a file item stands for: the panel's catalog, the item's
// name (both ANSI), temporary when the item carries the plugin's marker.
store::Shortcut ItemShortcut(const CatalogPanel& panel,
                             const far::PluginPanelItem& item);
// The catalog path of a folder item (ANSI): the panel's catalog, "/", the
// item's name.
std::string ItemCatalogPath(const CatalogPanel& panel,
                            const far::PluginPanelItem& item);

// The last name of a catalog path: trailing "/" dropped, the text after
// the last "/" (all of it without one), leading "/" dropped.
std::string LastPathName(const std::string& path);

// Whether two catalog paths (ANSI) name one catalog by the store's rules.
bool SameCatalog(const std::string& a, const std::string& b);

}  // namespace tavrin::panel
