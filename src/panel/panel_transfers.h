// Catalogs and shortcuts copied or moved (F5, F6) to a catalog the user
// types, proposed from a passive catalog panel, and folders dropped from a
// file panel taken as new shortcuts (PutFiles).
#pragma once

#include "abi/plugin_interface.h"
#include "panel/panel_selection.h"

namespace tavrin::panel {

class CatalogPanel;

// Copies (or moves) the selection after the destination dialog, then shows
// the result in both panels; nothing when nothing is selected or the dialog
// is cancelled.
void TransferSelection(CatalogPanel& panel, const PanelSelection& selection,
                       bool copy);

// Every folder among the items (names relative to the passive panel's
// directory) becomes a permanent shortcut of the current catalog, named
// after it; files are skipped. 0 in silent mode (OPM_SILENT), otherwise 1.
int PutFiles(CatalogPanel& panel, const far::PluginPanelItem* items, int count,
             int opMode);

}  // namespace tavrin::panel
