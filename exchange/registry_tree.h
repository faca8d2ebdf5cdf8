// A registry key tree read into a registry file, and a registry file applied
// to the registry, through the same registry service as the plugin (the
// system registry on Windows, the stand-in's store elsewhere).
#pragma once

#include <string>

#include "platform/registry.h"
#include "reg_file.h"

namespace tavrin::exchange {

// A key named from its root, as registry files name it: "HKEY_CURRENT_USER"
// or "HKEY_LOCAL_MACHINE" (or "HKCU", "HKLM"), then "\" and the path below.
struct RootedKey {
  platform::RegKey root = nullptr;
  std::string rootName;  // the full name, as files write it
  std::string subKey;    // may be empty: the root itself
};

// False when the root is none of the two or a name in the path is empty.
bool SplitRootedKey(const std::string& path, RootedKey* key);

// The key and everything below it, values in registry order, each key
// before its sub-keys. False, with *error, when the key cannot be opened.
bool ExportKeyTree(const std::string& path, RegFormat format, RegFile* file,
                   std::string* error);

// Every key of the file created with its parents (or deleted with its
// tree), its values set or deleted, in file order, in one transaction of
// the registry: the whole file is checked before anything is written, and
// a write that fails undoes the others where the registry can (the
// stand-in's file; the system registry keeps what was written before it).
// False, with *error naming the line, when a key has an unknown root or a
// write fails.
bool ApplyRegFile(const RegFile& file, RegFileError* error);

}  // namespace tavrin::exchange
