// Making the host show a new listing of a catalog panel: the reload request
// with the cursor to keep or the item to put it on, and the host-side
// look-ups it needs.
#pragma once

#include <memory>
#include <string>

#include "abi/plugin_interface.h"
#include "platform/page_text.h"

namespace tavrin::panel {

class CatalogPanel;

// Kind flags of an item to select.
enum ItemKind : unsigned {
  kItemFile = 0x1,    // must not be a folder
  kItemFolder = 0x2,  // must be a folder
};

// Request flags.
enum RefreshFlags : unsigned {
  kRefreshUpdateOnly = 0x2,  // update the host's list, no repositioning
};

struct ItemToSelect {
  platform::OemText name;  // as the host lists it
  unsigned kind = 0;
};

struct PanelRefresh {
  int currentItem = 0;
  CatalogPanel* panel = nullptr;
  unsigned flags = 0;
  std::unique_ptr<ItemToSelect> select;
  far::HANDLE handle = nullptr;
  far::PanelInfo info{};
};

// Reloads the request's panel (ReloadMask) and makes the host show it: the
// cursor on the item to select when one is given, else on the request's
// index (clamped to the new list), the first row kept in view when it fits.
void RefreshPanel(unsigned mask, PanelRefresh* request);

// The index of the first item of the active panel's list whose name is
// exactly name and whose kind fits; 0 when there is none.
int FindItemByName(const platform::OemText& name, unsigned kind);

// The panel's information without its item arrays (FCTL_GETPANELSHORTINFO),
// or, from a host that does not know that command, the same fields from
// FCTL_GETPANELINFO. False when the host gives neither.
bool ReadShortInfo(far::HANDLE panel, far::PanelInfo* info);

}  // namespace tavrin::panel
