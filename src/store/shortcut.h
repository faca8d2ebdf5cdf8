// A stored shortcut named by its catalog and name, without its value, and
// lists of them: the results of the searches and the items of the shortcut
// menus.
#pragma once

#include <string>
#include <vector>

namespace tavrin::store {

struct Shortcut {
  std::string catalog;     // catalog path, ANSI; empty for the root
  std::string name;        // ANSI
  bool temporary = false;  // kept under "tempkeys"
  // The entry a name search gives for a typed name that is an existing
  // path (catalog empty, the typed text as name): it stands for that path
  // and never for a stored shortcut, not even one of the same name in the
  // root catalog.
  bool typedPath = false;

  // Reads the shortcut's value (ANSI); false when it is missing, and for a
  // typed path, which has no stored value.
  [[nodiscard]] bool ReadValue(std::string* value) const;
  // Deletes the stored value; reports success whatever the delete gave. A
  // typed path deletes nothing.
  bool Remove() const;
  // Stores the value, creating the catalog's key chain when missing (leading
  // and trailing "/" of the catalog path are ignored). Without overwrite an
  // existing name (in any letter case) keeps its old value and gives false;
  // a name holding "\" or "/", a catalog path holding "\" or an empty name
  // between its slashes, a name, path or value that the OEM page cannot
  // hold, and a name (or a missing catalog's name) too long to be listed are
  // refused with false, as is a write the registry refuses.
  bool StoreValue(const std::string& value, bool overwrite) const;
};

using ShortcutList = std::vector<Shortcut>;

// Creates the catalog name (trailing "/" removed) inside the catalog at
// parentPath; false when the name is empty, holds "\" or "/" or is too long
// to be listed, the parent path names no catalog (StoredCatalogPath), or the
// key cannot be created.
bool CreateCatalog(const std::string& parentPath, const std::string& name);

// The value of each entry in order; the empty string for a missing one.
std::vector<std::string> ReadShortcutValues(const ShortcutList& list);

}  // namespace tavrin::store
