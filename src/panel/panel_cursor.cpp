/*
 * Refreshes the panel once by cursor index and, when a name is given, a second time by name and
 * kind, because the host can only find the item after the first pass has listed it.
 */
#include "panel/panel_cursor.h"

#include <memory>

#include "panel/catalog_panel.h"
#include "panel/panel_refresh.h"

namespace tavrin::panel {

void RefreshOnto(CatalogPanel& panel, unsigned mask, int currentItem,
                 const std::string& oemName, unsigned kind) {
  PanelRefresh request;
  request.panel = &panel;
  request.handle = panel.Handle();
  request.currentItem = currentItem;
  RefreshPanel(mask, &request);
  if (oemName.empty()) return;
  PanelRefresh onto;
  onto.panel = &panel;
  onto.handle = panel.Handle();
  onto.select = std::make_unique<ItemToSelect>(ItemToSelect{oemName, kind});
  RefreshPanel(mask, &onto);
}

}  // namespace tavrin::panel
