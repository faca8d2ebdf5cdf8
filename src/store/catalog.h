// One catalog of the store, opened for one operation, and the operations on
// the shortcuts and sub-catalogs it holds directly. Names and values are
// taken and given in ANSI and stored in OEM.
//
// A catalog key holds up to three sub-keys, a missing one reading as empty:
// "keys" (a REG_SZ value per permanent shortcut), "tempkeys" (the same for
// temporary shortcuts) and "Catalogs" (a key per sub-catalog, laid out the
// same way). The root catalog is the plugin's own key, which also holds the
// settings.
#pragma once

#include <cstdint>
#include <string>

#include "store/registry/registry_access.h"

namespace tavrin::store {

// Names of the sub-keys of a catalog key.
extern const char kPermanentKey[];
extern const char kTemporaryKey[];
extern const char kCatalogsKey[];

// An opened catalog: the key (null when missing and not created), its path
// below HKEY_CURRENT_USER and the catalog path in its stored (OEM) form.
struct Catalog {
  RegistryKey key;
  std::string keyPath;
  std::string path;
};

// The registry key path of a catalog path in stored form: "" and "/" give
// the plugin's key; /Work/Src and Work/Src both give
// <plugin key>\Catalogs\Work\Catalogs\Src.
std::string CatalogKeyPath(const std::string& storedPath);

// Whether a catalog path can name a catalog: "" and "/" are the root;
// any other path, after its optional leading "/", holds no empty name (a
// doubled or trailing "/"), no "\" and no NUL. The registry would read any
// of them as other keys, so a value stored there could be listed by nothing.
bool IsUsableCatalogPath(const std::string& path);

// The stored (OEM) form of an ANSI catalog path; false when the path names
// no catalog: it is not usable (IsUsableCatalogPath) or holds a character
// that the OEM page lacks.
bool StoredCatalogPath(const std::string& path, std::string* stored);

// Opens a catalog by its ANSI path, creating its key chain first when create
// is true (throws RegistryError when that fails). A path that names no
// catalog (StoredCatalogPath) gives a null key and empty paths and creates
// nothing.
Catalog OpenCatalog(const std::string& path, bool create);
// Opens the sub-catalog of parent stored under the (OEM) key name; never
// creates.
Catalog OpenSubCatalog(const Catalog& parent, const std::string& storedName);

// Shortcut names are one name when they differ only in letter case as the
// host compares names (CmpName in the OEM page). A name is looked up as the
// registry finds it first, so that a catalog already holding two such names
// keeps them apart; otherwise an existing name equal by the host's rules is
// taken. Names and values that the OEM page cannot hold are refused.

// The value of a shortcut held directly by the catalog; false when missing,
// not text, or the name cannot be stored.
bool ReadShortcutValue(const Catalog& catalog, const std::string& name,
                       bool temporary, std::string* value);
// Creates or replaces a shortcut, an existing name keeping its stored
// letters; false when the registry refuses the write, the half of the
// catalog cannot be created, the name holds "\" or "/", or the name or the
// value cannot be stored.
bool WriteShortcutValue(const Catalog& catalog, bool temporary,
                        const std::string& name, const std::string& value);
// Deletes a shortcut; whether the delete succeeded.
bool DeleteShortcutValue(const Catalog& catalog, bool temporary,
                         const std::string& name);
// Creates (or opens) the sub-catalog name, one key name; false when it
// cannot be created, or the name is empty, holds "\" or "/", or cannot be
// stored.
bool CreateSubCatalog(const Catalog& catalog, const std::string& name);

// Numbers of sub-catalogs and of permanent shortcuts (temporary ones never
// count); 0 on any failure.
std::uint32_t CountSubCatalogs(const Catalog& catalog);
std::uint32_t CountPermanentShortcuts(const Catalog& catalog);

// Whether a name may be given to a new shortcut or catalog: names holding
// "\" would be read as nested keys, "/" splits catalog paths, and the
// registry would read a name holding a NUL as the text before it.
bool IsValidShortcutName(const std::string& name);
bool IsValidCatalogName(const std::string& name);

}  // namespace tavrin::store
