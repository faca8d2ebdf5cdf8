// What scenarios do to the registry: clear a tree, create keys, write typed
// values, and print a tree in its canonical form. Names are OEM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "platform/registry.h"

namespace standin {

struct RegPath {
  tavrin::platform::RegKey root = nullptr;
  std::string rootName;  // HKCU or HKLM
  std::string subKey;    // without leading or trailing backslash
};

// "HKCU\a\b", "HKLM\a", "HKEY_CURRENT_USER\a"...; false for anything else.
bool ParseRegPath(const std::string& text, RegPath* path);

// True when path is base or below it (names compared as the registry
// compares them, through upper).
bool IsBelow(const RegPath& path, const RegPath& base,
             const unsigned char* upper);

// The highest key of path that does not exist yet (what creating path would
// create); false when path exists.
bool FirstMissingKey(const RegPath& path, RegPath* missing);

// Deletes the key with everything below it; success when it was absent.
tavrin::platform::RegStatus DeleteTree(const RegPath& path);
tavrin::platform::RegStatus CreateKeyPath(const RegPath& path);
// A value's type and bytes; false when it is absent.
bool ReadValue(const RegPath& path, const std::string& name,
               std::uint32_t* type, std::vector<std::uint8_t>* data);
tavrin::platform::RegStatus RemoveValue(const RegPath& path,
                                        const std::string& name);
tavrin::platform::RegStatus WriteValue(const RegPath& path,
                                       const std::string& name,
                                       std::uint32_t type,
                                       const std::vector<std::uint8_t>& data);

// The canonical dump: one "[relative key path]" line per key (the dumped key
// is "[.]"), sub-keys and values sorted without regard to letter case, each
// value as '  "name" TYPE data': text types as quoted text when the data is
// one NUL-terminated text, a 4-byte DWORD as hex, anything else as "hex"
// and its bytes. False when the key does not exist.
bool DumpTree(const RegPath& path, HostCore& host, std::string* dump);
// One value in that form, without the indent: '"name" TYPE data'.
std::string ValueLine(const std::string& name, std::uint32_t type,
                      const std::vector<std::uint8_t>& data, HostCore& host);

std::string StatusText(tavrin::platform::RegStatus status);

}  // namespace standin
