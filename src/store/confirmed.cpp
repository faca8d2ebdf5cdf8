#include "store/confirmed.h"

#include "store/catalog.h"
#include "store/catalog_path.h"
#include "store/transfer.h"

namespace tavrin::store {

using host::ConfirmResult;

namespace {

bool GoesAhead(ConfirmResult answer) {
  return answer == ConfirmResult::NotAsked ||
         answer == ConfirmResult::Confirmed;
}

}  // namespace

ConfirmResult DeleteShortcutConfirmed(bool confirm, const Shortcut& shortcut,
                                      bool implicit) {
  ConfirmResult answer = ConfirmResult::NotAsked;
  if (confirm) {
    answer = host::ConfirmDeleteShortcut(shortcut.name, implicit);
    if (!GoesAhead(answer)) return answer;
  }
  shortcut.Remove();
  return answer;
}

bool StoreShortcutConfirmed(const Shortcut& shortcut, const std::string& value,
                            bool implicit) {
  if (shortcut.name.empty()) return false;
  // Looked up where StoreValue will write (it ignores the catalog's outer
  // slashes), so that no existing value is replaced without the question.
  const std::string catalog =
      TrimTrailingSlashes(TrimLeadingSlashes(shortcut.catalog));
  std::string existing;
  if (ReadShortcutValue(OpenCatalog(catalog, true), shortcut.name,
                        shortcut.temporary, &existing) &&
      host::ConfirmOverwrite(shortcut.name, existing) == ConfirmResult::Refused) {
    return false;
  }
  if (implicit && host::ConfirmImplicitCreation(shortcut.name, value) ==
                      ConfirmResult::Refused) {
    return false;
  }
  return shortcut.StoreValue(value, true);
}

ConfirmResult DeleteCatalogConfirmed(const std::string& path, bool confirm) {
  bool empty = false;
  {
    Catalog catalog = OpenCatalog(path, true);
    empty = CountSubCatalogs(catalog) == 0 &&
            CountPermanentShortcuts(catalog) == 0;
  }
  if (!confirm) {
    TransferCatalog(path, nullptr, true);
    return ConfirmResult::NotAsked;
  }
  ConfirmResult answer = host::ConfirmDeleteCatalog(path, empty);
  if (GoesAhead(answer)) TransferCatalog(path, nullptr, true);
  return answer;
}

}  // namespace tavrin::store
