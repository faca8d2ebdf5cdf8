/*
 * Keeps a tree of shortcut catalogs in the current user's registry. Each catalog is a key with its
 * shortcuts as text values in a permanent or a temporary subkey, called its halves, and its child
 * catalogs below a Catalogs subkey. OpenCatalog checks a path, converts it to OEM and opens the
 * key; the other operations work relative to that key and give up when it is not open. Shortcut
 * names are converted to OEM too, then matched against the names a half already holds, so that an
 * existing shortcut is found under its stored spelling.
 */
#include "store/catalog.h"

#include <utility>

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

// The stored name that the OEM name designates in a half, if any: the name
// itself when the registry finds it, else an existing one that the host
// takes for the same name.
bool FindStoredName(RegKey half, const std::string& oemName,
                    std::string* stored) {
  // The direct lookup saves a walk over all values. The walk below catches names that only the
  // host's comparison treats as equal, and the first match wins.
  if (HasValue(half, oemName)) {
    *stored = oemName;
    return true;
  }
  for (const RegistryValue& value : ValueRange(half)) {
    if (host::SameOemName(oemName, value.name)) {
      *stored = value.name;
      return true;
    }
  }
  return false;
}

// The stored name of an existing shortcut of the catalog's half; false when
// there is none or the name cannot be stored.
bool ExistingName(const RegistryKey& half, const std::string& name,
                  std::string* stored) {
  // The half is tested first, so a half that could not be opened is simply one without the name.
  std::string oemName;
  return half && host::ToOemExact(name, &oemName) &&
         FindStoredName(half.Handle(), oemName, stored);
}

std::uint32_t CountBelow(const Catalog& catalog, const char* subKey,
                         bool subKeys) {
  if (!catalog.key) return 0;
  RegistryKey key(catalog.key.Handle(), subKey, platform::kKeyRead);
  return subKeys ? CountSubKeys(key.Handle()) : CountValues(key.Handle());
}

}  // namespace

// With root R, both "a/b" and "/a/b" become R\Catalogs\a\Catalogs\b, while "" and "/" give R
// itself. The path must already have passed IsUsableCatalogPath, since nothing is checked here.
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

// The check runs on the OEM text because that is the form that becomes a key path. *stored changes
// only on success.
bool StoredCatalogPath(const std::string& path, std::string* stored) {
  std::string oem;
  if (!host::ToOemExact(path, &oem) || !IsUsableCatalogPath(oem)) return false;
  *stored = std::move(oem);
  return true;
}

// A refused path returns with an empty path, just like the root catalog's, so callers must test
// the key and not the path.
Catalog OpenCatalog(const std::string& path, bool create) {
  Catalog catalog;
  if (!StoredCatalogPath(path, &catalog.path)) return catalog;
  catalog.keyPath = CatalogKeyPath(catalog.path);
  // The temporary creates the key and is gone at the end of the statement; the catalog's own
  // handle comes from the open that follows. A RegistryError is not caught here and reaches the
  // caller.
  if (create) CreatedRegistryKey(platform::CurrentUserKey(), catalog.keyPath);
  catalog.key = RegistryKey(platform::CurrentUserKey(), catalog.keyPath,
                            platform::kKeyAllAccess);
  return catalog;
}

// Takes the name as the registry stores it, already in OEM, and neither converts nor checks it.
// Parent "a" and name "b" give the path "a/b".
Catalog OpenSubCatalog(const Catalog& parent, const std::string& storedName) {
  Catalog catalog;
  catalog.path = parent.path.empty() ? storedName
                                     : parent.path + "/" + storedName;
  catalog.keyPath = CatalogKeyPath(catalog.path);
  catalog.key = RegistryKey(platform::CurrentUserKey(), catalog.keyPath,
                            platform::kKeyAllAccess);
  return catalog;
}

// Reading never creates the half. *value is converted back to ANSI and is left unchanged when the
// result is false.
bool ReadShortcutValue(const Catalog& catalog, const std::string& name,
                       bool temporary, std::string* value) {
  if (!catalog.key) return false;
  RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  std::string stored;
  std::string text;
  if (!ExistingName(half, name, &stored) ||
      !ReadTextValue(half.Handle(), stored, &text)) {
    return false;
  }
  *value = host::ToAnsi(text);
  return true;
}

bool WriteShortcutValue(const Catalog& catalog, bool temporary,
                        const std::string& name, const std::string& value) {
  std::string oemName;
  std::string oemValue;
  // All checks come before the half is created, so a refused name or value leaves no empty key
  // behind.
  if (!catalog.key || !IsValidShortcutName(name) ||
      !host::ToOemExact(name, &oemName) ||
      !host::ToOemExact(value, &oemValue)) {
    return false;
  }
  try {
    CreatedRegistryKey half(catalog.key.Handle(), HalfKey(temporary));
    std::string stored;
    // Writing under the stored spelling replaces the existing shortcut instead of adding a second
    // value for the same name.
    if (!FindStoredName(half.Handle(), oemName, &stored)) stored = oemName;
    return WriteTextValue(half.Handle(), stored, oemValue);
  } catch (const RegistryError&) {
    return false;
  }
}

bool DeleteShortcutValue(const Catalog& catalog, bool temporary,
                         const std::string& name) {
  if (!catalog.key) return false;
  RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  std::string stored;
  return ExistingName(half, name, &stored) &&
         DeleteValue(half.Handle(), stored);
}

bool CreateSubCatalog(const Catalog& catalog, const std::string& name) {
  std::string oemName;
  if (!catalog.key || !IsValidCatalogName(name) ||
      !host::ToOemExact(name, &oemName)) {
    return false;
  }
  try {
    // The Catalogs key has to exist first, as the new catalog is created relative to its handle.
    CreatedRegistryKey catalogs(catalog.key.Handle(), kCatalogsKey);
    CreatedRegistryKey created(catalogs.Handle(), oemName);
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

// The root's two spellings pass, and so does "/a"; "a/" and "a//b" do not, because they would
// produce an empty key name. A backslash would act as a registry separator. The explicit length 2
// keeps the NUL in the set of refused characters.
bool IsUsableCatalogPath(const std::string& path) {
  if (path.empty() || path == "/") return true;
  return path.back() != '/' && path.find("//") == std::string::npos &&
         path.find_first_of(std::string("\\\0", 2)) == std::string::npos;
}

// An empty name passes here; in the registry it designates a key's default value. The length 3
// again makes the NUL part of the set.
bool IsValidShortcutName(const std::string& name) {
  return name.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

// A catalog's name becomes a key name, so unlike a shortcut's it must not be empty.
bool IsValidCatalogName(const std::string& name) {
  return !name.empty() && IsValidShortcutName(name);
}

}  // namespace tavrin::store
