// Registry access for the store and the settings: key holders that close
// their keys on every way out, ranges over sub-keys and values, typed reads
// and writes, and whole-tree copy, delete and move. All paths are below
// HKEY_CURRENT_USER unless a parent key is given; all names are passed to the
// registry as they are (the callers convert them to the OEM code page),
// except that a name holding a NUL, which the registry would read as the text
// before it, reaches no call: it opens and reads nothing, its writes and
// deletes fail, and creating it raises RegistryError.
//
// Only CreatedRegistryKey raises an error (RegistryError), when a key cannot
// be created; everything else reports failure through its result.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/registry.h"

namespace tavrin::registry {

using platform::RegKey;

// Raised when a key cannot be created.
class RegistryError : public std::runtime_error {
 public:
  explicit RegistryError(const std::string& keyPath);
};

// An opened key, or a null handle when the open failed. A copy reopens the
// same key with full access.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(RegKey parent, const std::string& subKey,
              std::uint32_t access = platform::kKeyAllAccess);
  RegistryKey(const RegistryKey& other);
  RegistryKey& operator=(const RegistryKey& other);
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  ~RegistryKey();

  RegKey Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  const std::string& SubKey() const { return subKey_; }

 private:
  void Close();

  RegKey handle_ = nullptr;
  std::string subKey_;
};

// Create-or-open with full access, non-volatile, missing parents created.
// REQUIRES nothing; throws RegistryError when the key cannot be created.
class CreatedRegistryKey {
 public:
  CreatedRegistryKey(RegKey parent, const std::string& subKey);
  CreatedRegistryKey(const CreatedRegistryKey&) = delete;
  CreatedRegistryKey& operator=(const CreatedRegistryKey&) = delete;
  ~CreatedRegistryKey();

  RegKey Handle() const { return handle_; }

 private:
  RegKey handle_ = nullptr;
};

// Number of sub-keys and of values; 0 on any failure.
std::uint32_t CountSubKeys(RegKey key);
std::uint32_t CountValues(RegKey key);

// One sub-key met by a SubKeyRange: opened for reading (null when that
// failed) and its name.
struct SubKeyEntry {
  RegistryKey key;
  std::string name;
};

// The sub-keys of a key from index 0, in registry order. A failure other
// than "no more items" ends the range. With openSubKeys false the entries
// carry names only (their key is null), for walks that open by path anyway.
class SubKeyRange {
 public:
  explicit SubKeyRange(RegKey key, bool openSubKeys = true);

  class Iterator {
   public:
    const SubKeyEntry& operator*() const { return entry_; }
    const SubKeyEntry* operator->() const { return &entry_; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return key_ != other.key_; }

   private:
    friend class SubKeyRange;
    Iterator(RegKey key, std::uint32_t nameCapacity, bool openSubKeys);
    void Fetch();

    RegKey key_ = nullptr;  // null at the end
    std::uint32_t index_ = 0;
    std::uint32_t nameCapacity_ = 0;
    bool openSubKeys_ = true;
    SubKeyEntry entry_;
  };

  Iterator begin() const;
  Iterator end() const;

 private:
  RegKey key_;
  bool openSubKeys_;
};

// One value met by a ValueRange.
struct RegistryValue {
  RegKey key = nullptr;
  std::string name;
  std::uint32_t type = platform::kRegNone;
  // The data buffer's size when the range fetches data; 0 makes each read
  // ask the key for its longest data length.
  std::uint32_t dataCapacity = 0;
  // The data as the enumeration gave it, when the range fetched data.
  bool fetched = false;
  std::string data;

  // The value's data as text up to its first NUL: the fetched data, or else
  // read with the key's longest data length + 1 (regrown if the value has
  // grown since); REG_EXPAND_SZ is expanded when expand is true.
  bool ReadText(std::string* text, bool expand = false) const;
};

// The values of a key from index 0, in registry order. With withData each
// value's data comes with its name in the one enumeration call, for walks
// that read every value.
class ValueRange {
 public:
  explicit ValueRange(RegKey key, bool withData = false);

  class Iterator {
   public:
    const RegistryValue& operator*() const { return value_; }
    const RegistryValue* operator->() const { return &value_; }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return key_ != other.key_; }

   private:
    friend class ValueRange;
    Iterator(RegKey key, std::uint32_t nameCapacity, std::uint32_t dataCapacity,
             bool withData);
    void Fetch();

    RegKey key_ = nullptr;  // null at the end
    std::uint32_t index_ = 0;
    std::uint32_t nameCapacity_ = 0;
    std::uint32_t dataCapacity_ = 0;
    bool withData_ = false;
    RegistryValue value_;
  };

  Iterator begin() const;
  Iterator end() const;

 private:
  RegKey key_;
  bool withData_;
};

// Whether the key holds a value of that name (of any type).
bool HasValue(RegKey key, const std::string& name);
// A REG_SZ value's text without its NUL, starting with a 256-byte buffer
// regrown while the registry reports more data. False when missing or of
// another type.
bool ReadTextValue(RegKey key, const std::string& name, std::string* text);
// The same for the settings, starting with 260 bytes.
bool ReadStringValue(RegKey key, const std::string& name, std::string* text);
// A REG_DWORD value of exactly 4 bytes.
bool ReadDwordValue(RegKey key, const std::string& name, std::uint32_t* value);

// Writes a REG_SZ value (the text and its NUL) or a REG_DWORD value; true
// when the registry took it.
bool WriteTextValue(RegKey key, const std::string& name,
                    const std::string& text);
bool WriteDwordValue(RegKey key, const std::string& name, std::uint32_t value);

// Deletes a value, or a leaf key; true on success.
bool DeleteValue(RegKey key, const std::string& name);
bool DeleteLeafKey(RegKey parent, const std::string& name);

// Copies every sub-key (with its class) and value of source into
// destination, merging with what is there. Returns the first registry error,
// kRegSuccess when all went well.
platform::RegStatus CopyKeyTree(RegKey source, RegKey destination);
// The same with the source opened as parent\path (kRegInvalidParameter when
// that fails).
platform::RegStatus CopyKeyTree(RegKey parent, const std::string& path,
                                RegKey destination);

// Deletes parent\name with everything below it; true only if every delete
// succeeded.
bool DeleteKeyTree(RegKey parent, const std::string& name);

// Below HKEY_CURRENT_USER: with a destination, creates it and copies the
// source into it (a failed copy removes nothing and gives false); with
// remove, deletes the source tree afterwards.
bool MoveKeyTree(const std::string& source, const std::string* destination,
                 bool remove);

}  // namespace tavrin::registry
