#include "store/shortcut.h"

#include "store/catalog.h"
#include "store/catalog_path.h"

namespace tavrin::store {

bool Shortcut::ReadValue(std::string* value) const {
  return !typedPath &&
         ReadShortcutValue(OpenCatalog(catalog, true), temporary, name, value);
}

bool Shortcut::Remove() const {
  if (!typedPath) {
    DeleteShortcutValue(OpenCatalog(catalog, true), temporary, name);
  }
  return true;
}

bool Shortcut::StoreValue(const std::string& value, bool overwrite) const {
  const std::string path = TrimTrailingSlashes(TrimLeadingSlashes(catalog));
  std::string stored;
  // Checked before the catalog's key chain is created for it.
  if (!StoredShortcutName(name, &stored) || !IsUsableCatalogPath(path)) {
    return false;
  }
  Catalog opened = OpenCatalog(path, true);
  std::string existing;
  if (!overwrite && ReadShortcutValue(opened, temporary, name, &existing)) {
    return false;
  }
  return WriteShortcutValue(opened, temporary, name, value);
}

bool CreateCatalog(const std::string& parentPath, const std::string& name) {
  const std::string trimmed = TrimTrailingSlashes(name);
  std::string stored;
  if (!StoredCatalogName(trimmed, &stored) ||
      !IsUsableCatalogPath(parentPath)) {
    return false;
  }
  return CreateSubCatalog(OpenCatalog(parentPath, true), trimmed);
}

std::vector<std::string> ReadShortcutValues(const ShortcutList& list) {
  std::vector<std::string> values;
  values.reserve(list.size());
  for (const Shortcut& shortcut : list) {
    std::string value;
    // A failed read still adds an entry, so values[i] belongs to list[i].
    if (!shortcut.ReadValue(&value)) value.clear();
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace tavrin::store
