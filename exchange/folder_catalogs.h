// A tool's folder list written as a registry file that, once imported, holds
// it as shortcuts in nested catalogs of the plugin's store.
#pragma once

#include <string>
#include <vector>

#include "folder_list.h"
#include "reg_file.h"

namespace tavrin::exchange {

// The longest catalog name, in stored bytes: the registry's limit for a key
// name, below the panel's (store::kMaxListedNameBytes, which shortcut names
// keep to).
constexpr std::size_t kLongestCatalogName = 255;

// A stored (OEM) name the plugin can keep and the command language can
// type: without the leading "!", "%", "+", "-" and "|" that commands read as
// operators, with every other "%" and "|" (an environment reference, the
// value's separator), every "\" and "/" (key and catalog separators) and
// every control character made "_", blanks trimmed, no longer than
// longest; "_" when nothing is left. It works on the stored bytes because the
// conversion to the OEM page may itself make such characters.
std::string UsableStoredName(std::string name, std::size_t longest);

struct CatalogsFile {
  RegFile file;
  // Names that had to change to be stored: made usable, or numbered when
  // another entry of the same catalog had the name already.
  std::vector<std::string> renamed;
};

// The list below catalogPath ("a/b" or "/a/b") of the plugin key
// pluginKey (a rooted key path, HKEY_CURRENT_USER\...): one key per catalog,
// its shortcuts as values of its "keys" sub-key, in the list's order; a
// name met again in one catalog is numbered ("src", "src2", ...) so that
// none is lost. Texts go to the store's OEM page as the plugin stores them.
CatalogsFile FolderListToRegFile(const FolderGroup& root,
                                 const std::string& pluginKey,
                                 const std::u32string& catalogPath,
                                 RegFormat format);

}  // namespace tavrin::exchange
