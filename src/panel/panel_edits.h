// The catalog panel's edits of the store: a new catalog (F7), a shortcut
// edited (F4) or made from the passive panel's directory (Shift+F4), and
// the selection deleted (F8, Shift+Del). Each refreshes the panel after a
// change; a cancelled dialog or a name the store refuses changes nothing.
#pragma once

#include "panel/panel_selection.h"

namespace tavrin::panel {

class CatalogPanel;

// Asks for the new catalog's name and creates it below the current one,
// the cursor on it: 1, or -1 when cancelled or refused.
int MakeDirectory(CatalogPanel& panel);

// Edits the shortcut of the file item: its name, catalog and directories.
// A new name or catalog that holds another shortcut replaces it only after
// the overwrite question.
void EditShortcut(CatalogPanel& panel, const far::PluginPanelItem& item,
                  int currentItem);

// A new permanent shortcut to the passive panel's directory, named after
// it, as the user completes it in the dialog.
void NewShortcut(CatalogPanel& panel, int currentItem);

// Deletes the selected catalogs and shortcuts, one question each until the
// user answers for all of them or cancels.
void DeleteSelection(CatalogPanel& panel, const PanelSelection& selection);

}  // namespace tavrin::panel
