// Test helpers over the registry layer: a scratch key below
// HKEY_CURRENT_USER\Software\TavrinTest removed before and after each test,
// a canonical text form of a stored tree, and a registry service wrapper
// that makes chosen calls fail.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "registry/registry_access.h"

namespace tavrin::registry::testing {

// Writes a value of any type at parent\subKey (created when missing).
inline void PutValue(const std::string& keyPath, const std::string& name,
                     std::uint32_t type, const std::string& bytes) {
  CreatedRegistryKey key(platform::CurrentUserKey(), keyPath);
  ASSERT_EQ(platform::Registry().SetValue(
                key.Handle(), name.c_str(), type,
                reinterpret_cast<const std::uint8_t*>(bytes.data()),
                static_cast<std::uint32_t>(bytes.size())),
            platform::kRegSuccess)
      << keyPath << " " << name;
}

// A REG_SZ value as the registry stores it: the text and its NUL.
inline void PutText(const std::string& keyPath, const std::string& name,
                    const std::string& text) {
  PutValue(keyPath, name, platform::kRegSz, text + std::string(1, '\0'));
}

inline bool KeyExists(const std::string& keyPath) {
  return static_cast<bool>(
      RegistryKey(platform::CurrentUserKey(), keyPath, platform::kKeyRead));
}

namespace detail {

inline std::string Escaped(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

inline void DumpKey(RegKey key, const std::string& path,
                    std::vector<std::string>* lines) {
  lines->push_back(path.empty() ? "[]" : "[" + path + "]");
  platform::RegKeyInfo info;
  platform::Registry().QueryInfoKey(key, &info);
  std::vector<char> name(
      info.maxValueNameLen + 1 > 260 ? info.maxValueNameLen + 1 : 260);
  std::vector<std::uint8_t> data(info.maxValueLen + 1);
  for (std::uint32_t i = 0;; ++i) {
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    std::uint32_t dataLen = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    if (platform::Registry().EnumValue(key, i, name.data(), &nameLen, &type,
                                       data.data(),
                                       &dataLen) != platform::kRegSuccess) {
      break;
    }
    std::ostringstream line;
    line << (path.empty() ? "" : path + "\\") << "@"
         << Escaped(std::string(name.data(), nameLen)) << " type " << type
         << " = "
         << Escaped(std::string(reinterpret_cast<char*>(data.data()), dataLen));
    lines->push_back(line.str());
  }
  for (const SubKeyEntry& sub : SubKeyRange(key)) {
    DumpKey(sub.key.Handle(), (path.empty() ? "" : path + "\\") + sub.name,
            lines);
  }
}

}  // namespace detail

// Every key and value below keyPath, one per line, sorted so that the
// registry's enumeration order does not matter: "[Sub\Key]" for a key,
// "Sub\Key\@name type N = bytes" for a value. Empty when keyPath is missing.
inline std::string DumpTree(const std::string& keyPath) {
  RegistryKey key(platform::CurrentUserKey(), keyPath, platform::kKeyRead);
  if (!key) return "";
  std::vector<std::string> lines;
  detail::DumpKey(key.Handle(), "", &lines);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A unique scratch key, removed before and after the test.
class ScratchKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = std::string("Software\\TavrinTest\\") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + std::to_string(random() % 1000000u);
    DeleteKeyTree(platform::CurrentUserKey(), root_);
  }
  void TearDown() override {
    platform::SetRegistry(nullptr);
    DeleteKeyTree(platform::CurrentUserKey(), root_);
  }

  // The scratch key path joined with a relative path.
  std::string At(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "\\" + relative;
  }

  std::string root_;
};

// Forwards every call to the service that was installed before it; the
// calls counted by failCreateAt, failSetValueAt, failDeleteValueAt and
// failDeleteKeyAt (1-based; 0: never) fail with access denied. Once
// changesAllowed calls that change the registry (creates, writes, deletes)
// went through, every later one fails, as if the process had stopped there.
class FailingRegistry : public platform::RegistryService {
 public:
  explicit FailingRegistry(platform::RegistryService& base) : base_(base) {}

  std::uint32_t failCreateAt = 0;
  std::uint32_t failSetValueAt = 0;
  std::uint32_t failDeleteValueAt = 0;
  std::uint32_t failDeleteKeyAt = 0;
  std::uint32_t changesAllowed = UINT32_MAX;
  std::uint32_t creates = 0;
  std::uint32_t setValues = 0;
  std::uint32_t deleteValues = 0;
  std::uint32_t deleteKeys = 0;
  std::uint32_t changes = 0;

  platform::RegStatus OpenKey(RegKey parent, const char* subKey,
                              std::uint32_t access, RegKey* out) override {
    return base_.OpenKey(parent, subKey, access, out);
  }
  platform::RegStatus CreateKey(RegKey parent, const char* subKey,
                                const char* keyClass, std::uint32_t access,
                                RegKey* out) override {
    if (++creates == failCreateAt || Stopped()) {
      *out = nullptr;
      return platform::kRegAccessDenied;
    }
    return base_.CreateKey(parent, subKey, keyClass, access, out);
  }
  platform::RegStatus CloseKey(RegKey key) override {
    return base_.CloseKey(key);
  }
  platform::RegStatus QueryInfoKey(RegKey key,
                                   platform::RegKeyInfo* info) override {
    return base_.QueryInfoKey(key, info);
  }
  platform::RegStatus EnumKey(RegKey key, std::uint32_t index, char* name,
                              std::uint32_t* nameLen, char* keyClass,
                              std::uint32_t* classLen) override {
    return base_.EnumKey(key, index, name, nameLen, keyClass, classLen);
  }
  platform::RegStatus EnumValue(RegKey key, std::uint32_t index, char* name,
                                std::uint32_t* nameLen, std::uint32_t* type,
                                std::uint8_t* data,
                                std::uint32_t* dataLen) override {
    return base_.EnumValue(key, index, name, nameLen, type, data, dataLen);
  }
  platform::RegStatus QueryValue(RegKey key, const char* name,
                                 std::uint32_t* type, std::uint8_t* data,
                                 std::uint32_t* dataLen) override {
    return base_.QueryValue(key, name, type, data, dataLen);
  }
  platform::RegStatus SetValue(RegKey key, const char* name, std::uint32_t type,
                               const std::uint8_t* data,
                               std::uint32_t dataLen) override {
    if (++setValues == failSetValueAt || Stopped()) {
      return platform::kRegAccessDenied;
    }
    return base_.SetValue(key, name, type, data, dataLen);
  }
  platform::RegStatus DeleteValue(RegKey key, const char* name) override {
    if (++deleteValues == failDeleteValueAt || Stopped()) {
      return platform::kRegAccessDenied;
    }
    return base_.DeleteValue(key, name);
  }
  platform::RegStatus DeleteKey(RegKey parent, const char* subKey) override {
    if (++deleteKeys == failDeleteKeyAt || Stopped()) {
      return platform::kRegAccessDenied;
    }
    return base_.DeleteKey(parent, subKey);
  }
  platform::RegEvent CreateChangeEvent() override {
    return base_.CreateChangeEvent();
  }
  bool PollChangeEvent(platform::RegEvent event) override {
    return base_.PollChangeEvent(event);
  }
  void CloseChangeEvent(platform::RegEvent event) override {
    base_.CloseChangeEvent(event);
  }
  platform::RegStatus NotifyChange(RegKey key, bool subtree,
                                   std::uint32_t filter,
                                   platform::RegEvent event) override {
    return base_.NotifyChange(key, subtree, filter, event);
  }

 private:
  // Counts a change; true once the changes allowed are used up.
  bool Stopped() {
    if (changes >= changesAllowed) return true;
    ++changes;
    return false;
  }

  platform::RegistryService& base_;
};

}  // namespace tavrin::registry::testing
