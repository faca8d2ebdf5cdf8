// Helpers of the frame's tests: a scratch registry root (the store tests'
// scratch key), raw value writes of any type, and one key's values by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../registry/registry_support.h"
#include "platform/registry.h"
#include "registry/registry_access.h"

namespace tavrin::host::testing {

// A value as the registry holds it: its type and its bytes.
struct StoredValue {
  std::uint32_t type = platform::kRegNone;
  std::string bytes;

  bool operator==(const StoredValue& other) const {
    return type == other.type && bytes == other.bytes;
  }
};

inline std::ostream& operator<<(std::ostream& out, const StoredValue& value) {
  return out << "type " << value.type << " ["
             << registry::testing::detail::Escaped(value.bytes) << "]";
}

inline StoredValue Dword(std::uint32_t value) {
  return {platform::kRegDword,
          std::string{static_cast<char>(value & 0xff),
                      static_cast<char>((value >> 8) & 0xff),
                      static_cast<char>((value >> 16) & 0xff),
                      static_cast<char>((value >> 24) & 0xff)}};
}

inline StoredValue Text(const std::string& text) {
  return {platform::kRegSz, text + std::string(1, '\0')};
}

// Every value of keyPath by name; empty when the key is missing.
inline std::map<std::string, StoredValue> ValuesOf(const std::string& keyPath) {
  std::map<std::string, StoredValue> values;
  registry::RegistryKey key(platform::CurrentUserKey(), keyPath,
                            platform::kKeyRead);
  if (!key) return values;
  for (const registry::RegistryValue& value :
       registry::ValueRange(key.Handle())) {
    std::uint32_t type = 0;
    std::uint32_t length = 0;
    platform::Registry().QueryValue(key.Handle(), value.name.c_str(), &type,
                                    nullptr, &length);
    std::vector<std::uint8_t> data(length);
    platform::Registry().QueryValue(key.Handle(), value.name.c_str(), &type,
                                    data.data(), &length);
    values[value.name] = {type, std::string(data.begin(), data.end())};
  }
  return values;
}

// A scratch registry root of the test's own, removed before and after it.
class ScratchRootTest : public registry::testing::ScratchKeyTest {
 protected:
  // The plugin's own key below the host root.
  std::string PluginKey() const { return root_ + "\\Tavrin"; }

  void Put(const std::string& name, const StoredValue& value) {
    registry::testing::PutValue(PluginKey(), name, value.type, value.bytes);
  }
};

}  // namespace tavrin::host::testing
