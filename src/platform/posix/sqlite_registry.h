// The registry stand-in kept in an SQLite file.
//
// The whole hive (keys with their classes and typed values) is held in
// memory and every change is written through to the file in its own
// committed transaction before the call reports success, so nothing written
// is lost when the process dies. Commits made by other connections to the
// same file (other processes, or another copy of this code in the same
// process) are noticed and the hive is reloaded before the next access.
// Names compare case-insensitively in the ANSI code page, preserving case.
#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"

namespace tavrin::platform {

// Opens (creating it and its folders when missing) the registry file at
// path, or a private in-memory registry for ":memory:". ansiCodePage selects
// the name collation; 0 means the process's ANSI page. A file that is not a
// sound registry file of ours (of another kind or format, or with a damaged
// tree), or cannot be read or written, is left untouched: the result is null
// and *error says why, naming the file.
std::unique_ptr<RegistryService> OpenSqliteRegistry(const std::string& path,
                                                    std::string* error,
                                                    unsigned ansiCodePage = 0);

// Where the process-wide registry lives: $TAVRIN_REGISTRY if set, else
// $XDG_DATA_HOME/tavrin/registry.db, else ~/.local/share/tavrin/registry.db.
// Empty when none of these can be formed.
std::string DefaultRegistryPath();

}  // namespace tavrin::platform
