// Reloading the catalog panel with the cursor on an item that may be new:
// the host looks a name up in the list it shows, so a name that the reload
// adds is looked for only once the host lists it.
#pragma once

#include "platform/page_text.h"

namespace tavrin::panel {

class CatalogPanel;

// Reloads the lists of mask with the cursor at currentItem; then, when
// name is not empty, puts the cursor on the item of that name and kind
// (ItemKind) in the host's updated list.
void RefreshOnto(CatalogPanel& panel, unsigned mask, int currentItem,
                 const platform::OemText& name, unsigned kind);

}  // namespace tavrin::panel
