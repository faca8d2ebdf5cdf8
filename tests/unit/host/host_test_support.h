// Helpers of the frame's tests: a scratch registry root below
// HKEY_CURRENT_USER\Software\TavrinHostTest removed before and after each
// test, raw value writes of any type, and a dump of one key's values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "store/registry.h"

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
  out << "type " << value.type << " [";
  for (unsigned char c : value.bytes) {
    if (c >= 0x20 && c < 0x7f) {
      out << c;
    } else {
      out << "\\x"
          << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    }
  }
  return out << "]";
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
  store::RegistryKey key(platform::CurrentUserKey(), keyPath,
                         platform::kKeyRead);
  if (!key) return values;
  for (const store::RegistryValue& value : store::ValueRange(key.Handle())) {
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

class ScratchRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hostRoot_ = std::string("Software\\TavrinHostTest\\") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    store::DeleteKeyTree(platform::CurrentUserKey(), hostRoot_);
  }
  void TearDown() override {
    store::DeleteKeyTree(platform::CurrentUserKey(), hostRoot_);
  }

  // The plugin's own key below the host root.
  std::string PluginKey() const { return hostRoot_ + "\\Tavrin"; }

  void Put(const std::string& name, const StoredValue& value) {
    store::CreatedRegistryKey key(platform::CurrentUserKey(), PluginKey());
    ASSERT_EQ(platform::Registry().SetValue(
                  key.Handle(), name.c_str(), value.type,
                  reinterpret_cast<const std::uint8_t*>(value.bytes.data()),
                  static_cast<std::uint32_t>(value.bytes.size())),
              platform::kRegSuccess)
        << name;
  }

  std::string hostRoot_;
};

}  // namespace tavrin::host::testing
