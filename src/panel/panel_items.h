// The host's item array of a catalog listing: catalogs first (as folders),
// then the shortcuts in list order, each shortcut's value as its
// description, the status column, and the plugin's own temporary marker in
// the CRC32 field.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "panel/catalog_lists.h"

namespace tavrin::panel {

// CRC32 field of a temporary shortcut's item; 0 for everything else.
constexpr far::DWORD kTemporaryMarker = 1;

// Builds the items of lists. Shortcut descriptions point into
// lists.shortcutValues, so the items are valid while those strings are.
// With hideTemporary the temporary shortcuts carry the hidden and system
// attributes.
std::vector<far::PluginPanelItem> MakeItems(const CatalogLists& lists,
                                            bool hideTemporary);

// An item array handed out to the host with the texts it points at, so that
// it stays valid whatever happens to the panel's own lists.
struct OwnedItems {
  std::vector<std::string> descriptions;
  std::vector<far::PluginPanelItem> items;
};

// A copy of items whose descriptions point into the copy's own texts.
std::unique_ptr<OwnedItems> CopyItems(
    const std::vector<far::PluginPanelItem>& items);

// The copies handed out for find-mode listings, by item-array address.
class HandedOutItems {
 public:
  // Records a copy of items; its array (null when empty) and count.
  far::PluginPanelItem* HandOut(const std::vector<far::PluginPanelItem>& items,
                                int* count);
  // Frees the copy at that address; false when none was handed out there.
  bool Free(const far::PluginPanelItem* items);

 private:
  std::map<const far::PluginPanelItem*, std::unique_ptr<OwnedItems>> copies_;
};

}  // namespace tavrin::panel
