#include "store/confirmed.h"

#include "host/host_api.h"
#include "store/catalog.h"
#include "store/catalog_path.h"
#include "store/stored_text.h"
#include "store/transfer.h"

namespace tavrin::store {

using host::ConfirmResult;

namespace {

bool GoesAhead(ConfirmResult answer) {
  return answer == ConfirmResult::NotAsked ||
         answer == ConfirmResult::Confirmed;
}

// Whether the store can hold the shortcut under its name in its catalog
// (outer slashes ignored; a missing catalog must be one the store creates)
// with the value, so that no question is asked for a store that must fail.
bool CanStore(const std::string& catalog, const Shortcut& shortcut,
              const std::string& value) {
  std::string stored;
  return !shortcut.name.empty() && StoredShortcutName(shortcut.name, &stored) &&
         StoredCatalogPath(catalog, &stored) &&
         (FitsListingPath(stored) || OpenCatalog(catalog, false).key) &&
         StoredForm(value, &stored);
}

}  // namespace

ConfirmResult DeleteShortcutConfirmed(const Shortcut& shortcut,
                                      const DeleteOptions& options) {
  // A typed path is no stored shortcut: there is nothing to ask about.
  if (shortcut.typedPath) return ConfirmResult::NotAsked;
  ConfirmResult answer = ConfirmResult::NotAsked;
  if (options.confirm) {
    answer = host::ConfirmDeleteShortcut(host::AnsiText(shortcut.name),
                                         options.implicit);
    if (!GoesAhead(answer)) return answer;
  }
  shortcut.Remove();
  return answer;
}

bool StoreShortcutConfirmed(const Shortcut& shortcut, const std::string& value,
                            bool implicit) {
  // Looked up where StoreValue will write (it ignores the catalog's outer
  // slashes), so that no existing value is replaced without the question.
  const std::string catalog =
      TrimTrailingSlashes(TrimLeadingSlashes(shortcut.catalog));
  if (!CanStore(catalog, shortcut, value)) return false;
  std::string existing;
  if (ReadShortcutValue(OpenCatalog(catalog, true), shortcut.temporary,
                        shortcut.name, &existing) &&
      host::ConfirmOverwrite(host::AnsiText(shortcut.name),
                             host::AnsiText(existing)) ==
          ConfirmResult::Refused) {
    return false;
  }
  if (implicit && host::ConfirmImplicitCreation(host::AnsiText(shortcut.name),
                                                host::AnsiText(value)) ==
                      ConfirmResult::Refused) {
    return false;
  }
  return shortcut.StoreValue(value, true);
}

ConfirmResult DeleteCatalogConfirmed(const std::string& path, bool confirm) {
  bool empty = false;
  {
    // A missing catalog is empty; asking about it creates nothing.
    Catalog catalog = OpenCatalog(path, false);
    empty =
        CountSubCatalogs(catalog) == 0 && CountPermanentShortcuts(catalog) == 0;
  }
  if (!confirm) {
    TransferCatalog(path, nullptr, true);
    return ConfirmResult::NotAsked;
  }
  ConfirmResult answer =
      host::ConfirmDeleteCatalog(host::AnsiText(path), empty);
  if (GoesAhead(answer)) TransferCatalog(path, nullptr, true);
  return answer;
}

}  // namespace tavrin::store
