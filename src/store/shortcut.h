// A stored shortcut named by its catalog and name, without its value, and
// lists of them: the results of the searches and the items of the shortcut
// menus.
#pragma once

#include <string>
#include <vector>

namespace tavrin::store {

struct Shortcut {
  std::string catalog;  // catalog path, ANSI; empty for the root
  std::string name;     // ANSI
  bool temporary = false;  // kept under "tempkeys"

  // Reads the shortcut's value (ANSI); false when it is missing.
  bool ReadValue(std::string* value) const;
  // Deletes the stored value; reports success whatever the delete gave.
  bool Remove() const;
  // Stores the value; without overwrite an existing name (in any letter
  // case) keeps its old value and gives false.
  bool StoreValue(const std::string& value, bool overwrite) const;
};

using ShortcutList = std::vector<Shortcut>;

}  // namespace tavrin::store
