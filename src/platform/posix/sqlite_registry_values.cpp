// The stand-in's value calls: reading a value, enumerating a key's values,
// and writing and deleting them.
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/registry_conventions.h"
#include "platform/posix/sqlite_registry_service.h"

namespace tavrin::platform {

// Serves value reads from the in-memory hive and sends value writes through the file first. Each
// call runs Sync, then turns the handle into a hive key with the right it needs, so a failed sync
// or a refused handle ends the call before its outputs are touched. Writers look twice: once
// without the write lock, to leave early when there is nothing to do, and again inside a
// WriteScope. After the commit they change the hive, copy the new sequence number into the key's
// stamp and call Touch to signal watches.
RegStatus SqliteRegistry::EnumValue(RegKey key, std::uint32_t index, char* name,
                                    std::uint32_t* nameLen, std::uint32_t* type,
                                    std::uint8_t* data,
                                    std::uint32_t* dataLen) {
  if (name == nullptr || nameLen == nullptr ||
      (data != nullptr && dataLen == nullptr)) {
    return kRegInvalidParameter;
  }
  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess)
    status = Resolve(key, kKeyQueryValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  // The index is a position in the value list as it stands after this call's Sync, so an
  // enumeration is not a snapshot. An empty key ends at index 0.
  if (index >= node->values.size()) return kRegNoMoreItems;
  const HiveValue& value = node->values[index];
  const auto size = static_cast<std::uint32_t>(value.data.size());
  // Data that does not fit is not copied, and then neither is the name; a
  // name that does not fit is cut to the buffer, its length left as it was.
  if (data != nullptr && size > *dataLen) {
    status = kRegMoreData;
  } else {
    if (data != nullptr) CopyData(value, data, *dataLen);
    // The test is >= because the terminator needs a byte too: a five-character name needs *nameLen
    // of 6, and with 5 only four characters are copied and kRegMoreData is returned.
    if (value.name.size() >= *nameLen) {
      status = kRegMoreData;
      // With a size of 0 the subtraction would wrap round and let the whole name through.
      if (*nameLen > 0)
        CopyName(std::string_view(value.name).substr(0, *nameLen - 1), name);
    } else {
      CopyName(value.name, name);
      *nameLen = static_cast<std::uint32_t>(value.name.size());
    }
  }
  if (type != nullptr) *type = value.type;
  // Set last, since the copy above still needs the caller's buffer size. It is also set on
  // kRegMoreData, which tells the caller how much to allocate.
  if (dataLen != nullptr) *dataLen = size;
  return status;
}

RegStatus SqliteRegistry::QueryValue(RegKey key, const char* name,
                                     std::uint32_t* type, std::uint8_t* data,
                                     std::uint32_t* dataLen) {
  if (data != nullptr && dataLen == nullptr) return kRegInvalidParameter;
  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess)
    status = Resolve(key, kKeyQueryValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  // A null name and an empty one look up the same value.
  const HiveValue* value = hive().FindValue(*node, name != nullptr ? name : "");
  if (value == nullptr) return kRegFileNotFound;
  const auto size = static_cast<std::uint32_t>(value->data.size());
  if (data != nullptr) {
    // A 10-byte value and a 4-byte buffer give kRegMoreData with nothing copied, yet the type and
    // the size of 10 are still reported below.
    if (size > *dataLen) {
      status = kRegMoreData;
    } else {
      CopyData(*value, data, *dataLen);
    }
  }
  if (type != nullptr) *type = value->type;
  if (dataLen != nullptr) *dataLen = size;
  return status;
}

RegStatus SqliteRegistry::SetValue(RegKey key, const char* name,
                                   std::uint32_t type, const std::uint8_t* data,
                                   std::uint32_t dataLen) {
  const std::string_view valueName = name != nullptr ? name : "";
  if (valueName.size() > kMaxValueNameChars) return kRegInvalidParameter;
  if (data == nullptr && dataLen > 0) return kRegNoAccess;
  // A text whose terminator was left out of the count gets one, as the
  // system gives it to a NUL-terminated text counted without its NUL. (The
  // system looks at the byte after the buffer to decide; this never reads
  // past the caller's buffer.)
  std::string bytes(reinterpret_cast<const char*>(data),
                    data != nullptr ? dataLen : 0);
  if (IsStringType(type) && !bytes.empty() && bytes.back() != '\0')
    bytes.push_back('\0');

  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess)
    status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const auto unchanged = [&](const HiveValue* stored) {
    return stored != nullptr && stored->type == type &&
           stored->data.view() == bytes;
  };
  if (unchanged(hive().FindValue(*node, valueName))) return kRegSuccess;

  WriteScope scope(file_);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const HiveValue* stored = hive().FindValue(*node, valueName);
  if (unchanged(stored)) return kRegSuccess;
  HiveValue value;
  value.name = std::string(valueName);
  value.type = type;
  if (stored != nullptr) {
    value.id = stored->id;
    if (!scope.UpdateValue(value.id, type, bytes)) return kRegBadDatabase;
  } else {
    if (!scope.InsertValue(node->id, valueName, type, bytes, &value.id)) {
      return kRegBadDatabase;
    }
  }
  if (!scope.StampValues(node->id) || !scope.Commit()) {
    return kRegBadDatabase;
  }
  value.data = HiveBytes(bytes);
  hive().PutValue(node, std::move(value));
  node->valueStamp = file_.seq();
  Touch(node, kNotifyChangeLastSet);
  return kRegSuccess;
}

RegStatus SqliteRegistry::DeleteValue(RegKey key, const char* name) {
  const std::string_view valueName = name != nullptr ? name : "";
  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess)
    status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  // A missing value is reported without taking the write lock; the lookup is repeated under the
  // lock because another connection may have deleted it meanwhile.
  if (hive().FindValue(*node, valueName) == nullptr) return kRegFileNotFound;

  WriteScope scope(file_);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const HiveValue* stored = hive().FindValue(*node, valueName);
  if (stored == nullptr) return kRegFileNotFound;
  if (!scope.DeleteValue(stored->id) || !scope.StampValues(node->id) ||
      !scope.Commit()) {
    return kRegBadDatabase;
  }
  hive().RemoveValue(node, valueName);
  node->valueStamp = file_.seq();
  Touch(node, kNotifyChangeLastSet);
  return kRegSuccess;
}

}  // namespace tavrin::platform
