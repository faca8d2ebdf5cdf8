// Registry references: "$" followed by HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE and a key path, whose values hold directories. Texts
// are ANSI.
#pragma once

#include <string>

namespace tavrin::paths {

// The directory a registry reference stands for, in *directory: the data
// (as text, REG_EXPAND_SZ expanded) of a value of the key whose name
// contains filter (leading backslashes dropped; its wildcards keep their
// meaning; empty: every value), in the key's value order, several offered in
// a menu of names and values. False for another root, a text without a
// separator after the root, a key without such values (or one that cannot
// be opened), or a cancelled menu; *directory is then unchanged.
[[nodiscard]] bool ResolveRegistryTarget(const std::string& text,
                                         const std::string& filter,
                                         std::string* directory);

}  // namespace tavrin::paths
