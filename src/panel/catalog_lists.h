// What the catalog panel lists of one catalog: the names of its
// sub-catalogs and its shortcuts with their values, read from the store as
// stored (OEM text, a value up to its first NUL).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page_text.h"

namespace tavrin::panel {

// Which lists ReloadLists reads again.
enum ReloadMask : unsigned {
  kReloadShortcuts = 0x1,
  kReloadCatalogs = 0x2,
  kReloadAll = 0x3,
};

struct CatalogLists {
  // Parallel: all temporary shortcuts first, then the permanent ones.
  std::vector<platform::OemText> shortcutValues;
  std::vector<platform::OemText> shortcutNames;
  std::vector<platform::OemText> catalogNames;
  // How many of the leading shortcuts are temporary.
  std::uint32_t temporaryCount = 0;
};

// Whether a stored name fits an item's file-name field with its
// terminating zero. Longer names (only written by other means than the
// plugin) are left out of the listing, so no key can reach a wrong item
// through a cut name.
bool FitsItemName(const platform::OemText& name);

// Reads the lists that mask names of the catalog at ansiPath (created when
// missing, as every operation does); the others stay as they are. A catalog
// that cannot be opened lists as empty.
void ReadCatalogLists(const std::string& ansiPath, unsigned mask,
                      CatalogLists* lists);

}  // namespace tavrin::panel
