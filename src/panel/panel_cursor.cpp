/*
 * Refreshes the panel by cursor index first and, if a name is given, a second time with that name
 * as the item to select.
 */
#include "panel/panel_cursor.h"

#include <memory>

#include "panel/catalog_panel.h"
#include "panel/panel_refresh.h"

namespace tavrin::panel {

void RefreshOnto(CatalogPanel& panel, unsigned mask, int currentItem,
                 const platform::OemText& name, unsigned kind) {
  PanelRefresh request;
  request.panel = &panel;
  request.handle = panel.Handle();
  request.currentItem = currentItem;
  RefreshPanel(mask, &request);
  // Callers pass an empty name when no listed item should be sought, as after a deletion.
  if (name.empty()) return;
  PanelRefresh onto;
  onto.panel = &panel;
  onto.handle = panel.Handle();
  onto.select = std::make_unique<ItemToSelect>(ItemToSelect{name, kind});
  RefreshPanel(mask, &onto);
}

}  // namespace tavrin::panel
