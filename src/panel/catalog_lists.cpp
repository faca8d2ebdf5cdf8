#include "panel/catalog_lists.h"

#include "store/catalog.h"
#include "store/registry/registry_access.h"

namespace tavrin::panel {

namespace {

// Appends every value of a catalog's half (name and text); the number
// appended.
std::uint32_t AppendShortcuts(const store::RegistryKey& half,
                              CatalogLists* lists) {
  std::uint32_t appended = 0;
  if (!half) return appended;
  for (const store::RegistryValue& value :
       store::ValueRange(half.Handle(), true)) {
    if (!FitsItemName(value.name)) continue;
    std::string text;
    value.ReadText(&text);
    lists->shortcutNames.push_back(value.name);
    lists->shortcutValues.push_back(std::move(text));
    ++appended;
  }
  return appended;
}

}  // namespace

bool FitsItemName(const std::string& name) { return store::FitsListing(name); }

void ReadCatalogLists(const std::string& ansiPath, unsigned mask,
                      CatalogLists* lists) {
  const store::Catalog catalog = store::OpenCatalog(ansiPath, true);
  const platform::RegKey key = catalog.key.Handle();
  if (mask & kReloadCatalogs) {
    lists->catalogNames.clear();
    const store::RegistryKey catalogs(key, store::kCatalogsKey,
                                      platform::kKeyRead);
    if (catalogs) {
      lists->catalogNames.reserve(store::CountSubKeys(catalogs.Handle()));
      for (const store::SubKeyEntry& entry :
           store::SubKeyRange(catalogs.Handle(), false)) {
        if (FitsItemName(entry.name)) lists->catalogNames.push_back(entry.name);
      }
    }
  }
  if (mask & kReloadShortcuts) {
    lists->shortcutNames.clear();
    lists->shortcutValues.clear();
    lists->temporaryCount = 0;
    const store::RegistryKey temporary(key, store::kTemporaryKey,
                                       platform::kKeyRead);
    const store::RegistryKey permanent(key, store::kPermanentKey,
                                       platform::kKeyRead);
    const std::size_t room = store::CountValues(temporary.Handle()) +
                             store::CountValues(permanent.Handle());
    lists->shortcutNames.reserve(room);
    lists->shortcutValues.reserve(room);
    lists->temporaryCount = AppendShortcuts(temporary, lists);
    AppendShortcuts(permanent, lists);
  }
}

}  // namespace tavrin::panel
