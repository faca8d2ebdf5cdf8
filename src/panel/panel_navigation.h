// Moving the catalog panel between catalogs: into a sub-catalog, up to the
// parent with the cursor on the catalog left, and from the root back to the
// file panel the catalog panel replaced.
#pragma once

#include "platform/page_text.h"

namespace tavrin::panel {

class CatalogPanel;

// name: ".." goes up, "\" to the root catalog; anything else is
// entered below the current catalog, the cursor on the first item. 1 done,
// 0 refused (an empty name, another name holding "\", or ".." at the root
// in find mode).
int SetDirectory(CatalogPanel& panel, const platform::OemText& name,
                 int opMode);

// Up one catalog, the cursor on the catalog left. At the root the panel
// closes onto the directory the host showed before it opened, except in
// find mode (OPM_FIND), which gets 0.
int GoToParentCatalog(CatalogPanel& panel, int opMode);

}  // namespace tavrin::panel
