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

#include <cstddef>
#include <cstdint>
#include <string>

#include "abi/plugin_interface.h"
#include "registry/registry_access.h"

namespace tavrin::store {

// Names of the sub-keys of a catalog key.
extern const char kPermanentKey[];
extern const char kTemporaryKey[];
extern const char kCatalogsKey[];

// The longest stored (OEM) name, in bytes, of a shortcut or catalog that
// the catalog panel lists: an item's file-name field holds the name and its
// terminating zero. The store gives no shortcut or catalog a longer name,
// so that nothing it stores is left out of the listing.
constexpr std::size_t kMaxListedNameBytes = far::NM - 1;

// Whether a stored name is short enough to be listed.
bool FitsListing(const std::string& storedName);

// An opened catalog: the key (null when missing and not created), its path
// below HKEY_CURRENT_USER and the catalog path in its stored (OEM) form.
struct Catalog {
  registry::RegistryKey key;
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
[[nodiscard]] bool StoredCatalogPath(const std::string& path,
                                     std::string* stored);

// Whether every catalog name of a stored path fits the listing, so that
// catalogs may be created along it.
bool FitsListingPath(const std::string& storedPath);

// Opens a catalog by its ANSI path, creating its key chain first when create
// is true (throws registry::RegistryError when that fails). A path that names
// no catalog (StoredCatalogPath) gives a null key and empty paths and creates
// nothing; a path holding a name too long to be listed (FitsListingPath)
// creates nothing and opens the catalog only when it exists.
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
[[nodiscard]] bool ReadShortcutValue(const Catalog& catalog, bool temporary,
                                     const std::string& name,
                                     std::string* value);
// Creates or replaces a shortcut, an existing name keeping its stored
// letters; false when the registry refuses the write, the half of the
// catalog cannot be created, the name is refused (StoredShortcutName), or
// the value cannot be stored.
bool WriteShortcutValue(const Catalog& catalog, bool temporary,
                        const std::string& name, const std::string& value);
// Stores value under newName spelt exactly so, where the shortcut oldName
// of the same half is: oldName and newName are one name by the host's or
// the registry's rules, and the stored name takes newName's letters. The
// value is written under the new spelling, or under a transitional name
// (TransitionalName) where the registry takes both spellings for one,
// before the old spelling goes, so that a process stopped at any moment
// leaves the value stored under some name. False when a name or the value
// is refused or a step fails; the shortcut then keeps its old spelling and
// value. Without a stored oldName it is WriteShortcutValue of newName.
bool RespellShortcutValue(const Catalog& catalog, bool temporary,
                          const std::string& oldName,
                          const std::string& newName, const std::string& value);
// Deletes a shortcut; whether the delete succeeded.
bool DeleteShortcutValue(const Catalog& catalog, bool temporary,
                         const std::string& name);
// Creates (or opens) the sub-catalog name, one key name; false when it
// cannot be created or the name is refused (StoredCatalogName).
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

// The stored (OEM) form of an ANSI name given to a shortcut (or a catalog,
// which must not be empty); false when it is not valid, holds a character
// the OEM page lacks or does not fit the listing (FitsListing).
[[nodiscard]] bool StoredShortcutName(const std::string& name,
                                      std::string* stored);
[[nodiscard]] bool StoredCatalogName(const std::string& name,
                                     std::string* stored);

// Whether the registry takes two stored names, or key paths, for one: their
// bytes read in the ANSI code page, without regard to case.
bool SameRegistryName(const std::string& a, const std::string& b);

// The n-th (from 1) transitional name of a stored name being respelt: the
// name followed by "~" and n, the name cut short where that would not fit
// the listing.
std::string TransitionalName(const std::string& storedName, unsigned n);

}  // namespace tavrin::store
