// Reloading the catalog panel with the cursor on an item that may be new:
// the host looks a name up in the list it shows, so a name that the reload
// adds is looked for only once the host lists it.
#pragma once

#include <string>

namespace tavrin::panel {

class CatalogPanel;

// Reloads the lists of mask with the cursor at currentItem; then, when
// oemName is not empty, puts the cursor on the item of that name and kind
// (ItemKind) in the host's updated list.
void RefreshOnto(CatalogPanel& panel, unsigned mask, int currentItem,
                 const std::string& oemName, unsigned kind);

}  // namespace tavrin::panel
