#include "store/catalog.h"

#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::store {

const char kPermanentKey[] = "keys";
const char kTemporaryKey[] = "tempkeys";
const char kCatalogsKey[] = "Catalogs";

namespace {

const char* HalfKey(bool temporary) {
  return temporary ? kTemporaryKey : kPermanentKey;
}

std::uint32_t CountBelow(const Catalog& catalog, const char* subKey,
                         bool subKeys) {
  if (!catalog.key) return 0;
  RegistryKey key(catalog.key.Handle(), subKey, platform::kKeyRead);
  return subKeys ? CountSubKeys(key.Handle()) : CountValues(key.Handle());
}

}  // namespace

std::string CatalogKeyPath(const std::string& storedPath) {
  const std::string& root = host::TheSettings().RootKeyPath();
  if (storedPath.empty() || storedPath == "/") return root;
  // Every "/" of the path with a leading "/" becomes "\Catalogs\"; the
  // first "\" of that is the one joining it to the root key.
  std::string keyPath = root;
  keyPath.reserve(root.size() + storedPath.size() + 16);
  if (storedPath.front() != '/') keyPath += "\\Catalogs\\";
  for (char c : storedPath) {
    if (c == '/') {
      keyPath += "\\Catalogs\\";
    } else {
      keyPath += c;
    }
  }
  return keyPath;
}

Catalog OpenCatalog(const std::string& path, bool create) {
  Catalog catalog;
  catalog.path = host::ToOem(path);
  catalog.keyPath = CatalogKeyPath(catalog.path);
  if (!IsUsableCatalogPath(catalog.path)) return catalog;
  if (create) CreatedRegistryKey(platform::CurrentUserKey(), catalog.keyPath);
  catalog.key = RegistryKey(platform::CurrentUserKey(), catalog.keyPath,
                            platform::kKeyAllAccess);
  return catalog;
}

Catalog OpenSubCatalog(const Catalog& parent, const std::string& storedName) {
  Catalog catalog;
  catalog.path = parent.path.empty() ? storedName
                                     : parent.path + "/" + storedName;
  catalog.keyPath = CatalogKeyPath(catalog.path);
  catalog.key = RegistryKey(platform::CurrentUserKey(), catalog.keyPath,
                            platform::kKeyAllAccess);
  return catalog;
}

bool ReadShortcutValue(const Catalog& catalog, const std::string& name,
                       bool temporary, std::string* value) {
  if (!catalog.key) return false;
  RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  std::string stored;
  if (!ReadTextValue(half.Handle(), host::ToOem(name), &stored)) return false;
  *value = host::ToAnsi(stored);
  return true;
}

bool WriteShortcutValue(const Catalog& catalog, bool temporary,
                        const std::string& name, const std::string& value) {
  if (!catalog.key || !IsValidShortcutName(name)) return false;
  try {
    CreatedRegistryKey half(catalog.key.Handle(), HalfKey(temporary));
    WriteTextValue(half.Handle(), host::ToOem(name), host::ToOem(value));
  } catch (const RegistryError&) {
    return false;
  }
  return true;
}

bool DeleteShortcutValue(const Catalog& catalog, bool temporary,
                         const std::string& name) {
  if (!catalog.key) return false;
  RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  return DeleteValue(half.Handle(), host::ToOem(name));
}

bool CreateSubCatalog(const Catalog& catalog, const std::string& name) {
  if (!catalog.key || !IsValidCatalogName(name)) return false;
  try {
    CreatedRegistryKey catalogs(catalog.key.Handle(), kCatalogsKey);
    CreatedRegistryKey created(catalogs.Handle(), host::ToOem(name));
  } catch (const RegistryError&) {
    return false;
  }
  return true;
}

std::uint32_t CountSubCatalogs(const Catalog& catalog) {
  return CountBelow(catalog, kCatalogsKey, true);
}

std::uint32_t CountPermanentShortcuts(const Catalog& catalog) {
  return CountBelow(catalog, kPermanentKey, false);
}

bool IsUsableCatalogPath(const std::string& path) {
  if (path.empty() || path == "/") return true;
  return path.back() != '/' && path.find("//") == std::string::npos &&
         path.find('\\') == std::string::npos;
}

bool IsValidShortcutName(const std::string& name) {
  return name.find_first_of("\\/") == std::string::npos;
}

bool IsValidCatalogName(const std::string& name) {
  return !name.empty() && name.find('\\') == std::string::npos;
}

}  // namespace tavrin::store
