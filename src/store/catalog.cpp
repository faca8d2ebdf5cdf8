#include "store/catalog.h"

#include <utility>

#include "host/settings.h"
#include "platform/code_page.h"
#include "store/stored_text.h"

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
bool FindStoredName(registry::RegKey half, const std::string& oemName,
                    std::string* stored) {
  if (registry::HasValue(half, oemName)) {
    *stored = oemName;
    return true;
  }
  for (const registry::RegistryValue& value : registry::ValueRange(half)) {
    if (SameStoredName(oemName, value.name)) {
      *stored = value.name;
      return true;
    }
  }
  return false;
}

// The stored name of an existing shortcut of the catalog's half; false when
// there is none or the name cannot be stored.
bool ExistingName(const registry::RegistryKey& half, const std::string& name,
                  std::string* stored) {
  std::string oemName;
  return half && StoredForm(name, &oemName) &&
         FindStoredName(half.Handle(), oemName, stored);
}

// The letters the registry keeps for a name it finds in the half (which
// may be asked for in other letters).
std::string StoredLetters(registry::RegKey half, const std::string& found) {
  for (const registry::RegistryValue& value : registry::ValueRange(half)) {
    if (SameRegistryName(value.name, found)) return value.name;
  }
  return found;
}

// Writes the value under the stored name that the OEM name designates, or
// under the name itself when there is none.
bool WriteUnderStoredName(registry::RegKey half, const std::string& oemName,
                          const std::string& oemValue) {
  std::string stored;
  if (!FindStoredName(half, oemName, &stored)) stored = oemName;
  return registry::WriteTextValue(half, stored, oemValue);
}

// A name of the half that holds nothing yet, for the value on its way from
// storedName to another spelling of it.
bool FreeTransitionalName(registry::RegKey half, const std::string& storedName,
                          std::string* free) {
  // Each value of the half takes at most one of these names.
  const std::uint32_t tries = registry::CountValues(half) + 1;
  std::string unused;
  for (unsigned n = 1; n <= tries; ++n) {
    *free = TransitionalName(storedName, n);
    if (!FindStoredName(half, *free, &unused)) return true;
  }
  return false;
}

// Gives stored the spelling oemName, which the registry tells apart from it:
// the new spelling is written first, so both hold the value until the old
// one goes.
bool RespellBesides(registry::RegKey half, const std::string& stored,
                    const std::string& oemName, const std::string& oemValue) {
  // Another value that the registry takes for the new spelling would be
  // overwritten.
  if (registry::HasValue(half, oemName) ||
      !registry::WriteTextValue(half, oemName, oemValue)) {
    return false;
  }
  if (registry::DeleteValue(half, stored)) return true;
  registry::DeleteValue(half, oemName);
  return false;
}

// Gives stored the spelling oemName, which the registry takes for the same
// name and so keeps stored's letters when written: the value waits under a
// transitional name while the old spelling is deleted and the new one
// written. A failed step puts the old spelling back with its old text; the
// transitional value stays only if that fails too, so nothing is lost.
bool RespellThrough(registry::RegKey half, const std::string& stored,
                    const std::string& oemName, const std::string& oemValue) {
  std::string oldText;
  std::string transit;
  if (!registry::ReadTextValue(half, stored, &oldText) ||
      !FreeTransitionalName(half, oemName, &transit) ||
      !registry::WriteTextValue(half, transit, oemValue)) {
    return false;
  }
  if (!registry::DeleteValue(half, stored)) {
    registry::DeleteValue(half, transit);
    return false;
  }
  const bool respelt = registry::WriteTextValue(half, oemName, oemValue);
  if (respelt || registry::WriteTextValue(half, stored, oldText)) {
    registry::DeleteValue(half, transit);
  }
  return respelt;
}

std::uint32_t CountBelow(const Catalog& catalog, const char* subKey,
                         bool subKeys) {
  if (!catalog.key) return 0;
  registry::RegistryKey key(catalog.key.Handle(), subKey, platform::kKeyRead);
  return subKeys ? registry::CountSubKeys(key.Handle())
                 : registry::CountValues(key.Handle());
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

bool StoredCatalogPath(const std::string& path, std::string* stored) {
  std::string oem;
  if (!StoredForm(path, &oem) || !IsUsableCatalogPath(oem)) return false;
  *stored = std::move(oem);
  return true;
}

bool FitsListing(const std::string& storedName) {
  return storedName.size() <= kMaxListedNameBytes;
}

bool FitsListingPath(const std::string& storedPath) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = storedPath.find('/', start);
    const std::size_t end =
        slash == std::string::npos ? storedPath.size() : slash;
    if (end - start > kMaxListedNameBytes) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

Catalog OpenCatalog(const std::string& path, bool create) {
  Catalog catalog;
  if (!StoredCatalogPath(path, &catalog.path)) return catalog;
  catalog.keyPath = CatalogKeyPath(catalog.path);
  if (create && FitsListingPath(catalog.path)) {
    registry::CreatedRegistryKey(platform::CurrentUserKey(), catalog.keyPath);
  }
  catalog.key = registry::RegistryKey(platform::CurrentUserKey(),
                                      catalog.keyPath, platform::kKeyAllAccess);
  return catalog;
}

Catalog OpenSubCatalog(const Catalog& parent, const std::string& storedName) {
  Catalog catalog;
  catalog.path =
      parent.path.empty() ? storedName : parent.path + "/" + storedName;
  catalog.keyPath = CatalogKeyPath(catalog.path);
  catalog.key = registry::RegistryKey(platform::CurrentUserKey(),
                                      catalog.keyPath, platform::kKeyAllAccess);
  return catalog;
}

bool ReadShortcutValue(const Catalog& catalog, bool temporary,
                       const std::string& name, std::string* value) {
  if (!catalog.key) return false;
  registry::RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  std::string stored;
  std::string text;
  if (!ExistingName(half, name, &stored) ||
      !registry::ReadTextValue(half.Handle(), stored, &text)) {
    return false;
  }
  *value = WorkingForm(text);
  return true;
}

bool WriteShortcutValue(const Catalog& catalog, bool temporary,
                        const std::string& name, const std::string& value) {
  std::string oemName;
  std::string oemValue;
  if (!catalog.key || !StoredShortcutName(name, &oemName) ||
      !StoredForm(value, &oemValue)) {
    return false;
  }
  try {
    registry::CreatedRegistryKey half(catalog.key.Handle(), HalfKey(temporary));
    return WriteUnderStoredName(half.Handle(), oemName, oemValue);
  } catch (const registry::RegistryError&) {
    return false;
  }
}

bool RespellShortcutValue(const Catalog& catalog, bool temporary,
                          const std::string& oldName,
                          const std::string& newName,
                          const std::string& value) {
  std::string oemName;
  std::string oemValue;
  if (!catalog.key || !StoredShortcutName(newName, &oemName) ||
      !StoredForm(value, &oemValue)) {
    return false;
  }
  try {
    registry::CreatedRegistryKey half(catalog.key.Handle(), HalfKey(temporary));
    std::string oemOld;
    std::string stored;
    if (StoredForm(oldName, &oemOld) &&
        FindStoredName(half.Handle(), oemOld, &stored)) {
      stored = StoredLetters(half.Handle(), stored);
      if (stored != oemName) {
        return SameRegistryName(stored, oemName)
                   ? RespellThrough(half.Handle(), stored, oemName, oemValue)
                   : RespellBesides(half.Handle(), stored, oemName, oemValue);
      }
    }
    return WriteUnderStoredName(half.Handle(), oemName, oemValue);
  } catch (const registry::RegistryError&) {
    return false;
  }
}

bool DeleteShortcutValue(const Catalog& catalog, bool temporary,
                         const std::string& name) {
  if (!catalog.key) return false;
  registry::RegistryKey half(catalog.key.Handle(), HalfKey(temporary));
  std::string stored;
  return ExistingName(half, name, &stored) &&
         registry::DeleteValue(half.Handle(), stored);
}

bool CreateSubCatalog(const Catalog& catalog, const std::string& name) {
  std::string oemName;
  if (!catalog.key || !StoredCatalogName(name, &oemName)) return false;
  try {
    registry::CreatedRegistryKey catalogs(catalog.key.Handle(), kCatalogsKey);
    registry::CreatedRegistryKey created(catalogs.Handle(), oemName);
  } catch (const registry::RegistryError&) {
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

bool StoredShortcutName(const std::string& name, std::string* stored) {
  std::string oem;
  if (!IsValidShortcutName(name) || !StoredForm(name, &oem) ||
      !FitsListing(oem)) {
    return false;
  }
  *stored = std::move(oem);
  return true;
}

bool StoredCatalogName(const std::string& name, std::string* stored) {
  return IsValidCatalogName(name) && StoredShortcutName(name, stored);
}

bool SameRegistryName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && platform::CompareAnsiNoCase(a, b) == 0;
}

std::string TransitionalName(const std::string& storedName, unsigned n) {
  const std::string mark = "~" + std::to_string(n);
  const std::size_t room = kMaxListedNameBytes - mark.size();
  return storedName.substr(0, room) + mark;
}

}  // namespace tavrin::store
