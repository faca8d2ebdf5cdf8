/*
 * Opens one catalog in the store and copies its sub-catalog names and shortcuts into the caller's
 * lists, as the mask asks. Each list is cleared before it is read, so a missing key leaves it
 * empty. Names pass one length check on the way in, for catalogs and shortcuts alike.
 */
#include "panel/catalog_lists.h"

#include "registry/registry_access.h"
#include "store/catalog.h"

namespace tavrin::panel {

namespace {

// Appends every value of a catalog's half (name and text); the number
// appended. The registry gives names and texts in their stored form, the
// host's page.
std::uint32_t AppendShortcuts(const registry::RegistryKey& half,
                              CatalogLists* lists) {
  std::uint32_t appended = 0;
  if (!half) return appended;
  for (const registry::RegistryValue& value :
       registry::ValueRange(half.Handle(), true)) {
    platform::OemText name(value.name);
    if (!FitsItemName(name)) continue;
    std::string text;
    // The result is not looked at: a value that gives no text is still listed, with whatever text
    // holds, so names and values stay parallel.
    value.ReadText(&text);
    lists->shortcutNames.push_back(std::move(name));
    lists->shortcutValues.emplace_back(std::move(text));
    ++appended;
  }
  return appended;
}

}  // namespace

bool FitsItemName(const platform::OemText& name) {
  return store::FitsListing(name.str());
}

void ReadCatalogLists(const std::string& ansiPath, unsigned mask,
                      CatalogLists* lists) {
  // Has to live to the end of the function, since key is only its handle and the sub-keys are
  // opened below it.
  const store::Catalog catalog = store::OpenCatalog(ansiPath, true);
  const platform::RegKey key = catalog.key.Handle();
  if (mask & kReloadCatalogs) {
    lists->catalogNames.clear();
    const registry::RegistryKey catalogs(key, store::kCatalogsKey,
                                         platform::kKeyRead);
    if (catalogs) {
      lists->catalogNames.reserve(registry::CountSubKeys(catalogs.Handle()));
      for (const registry::SubKeyEntry& entry :
           registry::SubKeyRange(catalogs.Handle(), false)) {
        platform::OemText name(entry.name);
        if (FitsItemName(name)) lists->catalogNames.push_back(std::move(name));
      }
    }
  }
  if (mask & kReloadShortcuts) {
    lists->shortcutNames.clear();
    lists->shortcutValues.clear();
    lists->temporaryCount = 0;
    const registry::RegistryKey temporary(key, store::kTemporaryKey,
                                          platform::kKeyRead);
    const registry::RegistryKey permanent(key, store::kPermanentKey,
                                          platform::kKeyRead);
    // An upper bound, as names that are too long are skipped later; it only saves reallocations.
    const std::size_t room = registry::CountValues(temporary.Handle()) +
                             registry::CountValues(permanent.Handle());
    lists->shortcutNames.reserve(room);
    lists->shortcutValues.reserve(room);
    // The order makes temporaryCount a dividing index. With 3 temporary values, one of them too
    // long, and 5 permanent ones, the count is 2: shortcuts 0 and 1 are temporary, 2 to 6
    // permanent.
    lists->temporaryCount = AppendShortcuts(temporary, lists);
    AppendShortcuts(permanent, lists);
  }
}

}  // namespace tavrin::panel
