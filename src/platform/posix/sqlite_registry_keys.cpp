// The stand-in's key calls and the handles they hand out: opening, creating
// (with the missing parents), closing and deleting keys, and what a key
// reports of its sub-keys.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/registry_conventions.h"
#include "platform/posix/sqlite_registry_service.h"

namespace tavrin::platform {

// Turns a handle into its current hive node. A handle keeps its key's id and a cached node
// pointer, and that pointer counts only while nodeStamp equals the hive's stamp. Callers therefore
// sync the file first and resolve afterwards, since a reload replaces the hive and frees the old
// nodes.
RegStatus SqliteRegistry::Resolve(RegKey key, std::uint32_t rights,
                                  KeyHandle** handle, HiveKey** node) {
  KeyHandle* found = nullptr;
  if (key == CurrentUserKey()) {
    found = &currentUser_;
  } else if (key == LocalMachineKey()) {
    found = &localMachine_;
  } else {
    const auto it = handles_.find(key);
    if (it == handles_.end()) return kRegInvalidHandle;
    found = it->second.get();
  }
  // Every requested bit must be held, so a caller that passes 0 gets through with any open handle.
  if ((found->rights & rights) != rights) return kRegAccessDenied;
  // With a differing stamp the old pointer may dangle, so the key is found again by id. A null
  // result is cached too, and the key is then reported as deleted until the stamp changes again.
  if (found->nodeStamp != hive().stamp()) {
    found->node = hive().Find(found->keyId);
    found->nodeStamp = hive().stamp();
  }
  *node = found->node;
  if (handle != nullptr) *handle = found;
  return *node != nullptr ? kRegSuccess : kRegKeyDeleted;
}

// Follows path one component at a time from a given key; a path without components yields that key
// itself. *node is written only on success, and from is a copy, so callers may pass the same
// variable as both start and result.
RegStatus SqliteRegistry::Walk(HiveKey* from, std::string_view path,
                               HiveKey** node) const {
  std::string_view component;
  while (NextComponent(&path, &component)) {
    from = hive().FindSubKey(*from, component);
    if (from == nullptr) return kRegFileNotFound;
  }
  *node = from;
  return kRegSuccess;
}

// The handle's value is the address of its heap-allocated KeyHandle, which stays put however
// handles_ rearranges itself and is unique while the handle is open.
RegKey SqliteRegistry::NewHandle(HiveKey& key, std::uint32_t rights) {
  auto handle = std::make_unique<KeyHandle>();
  handle->keyId = key.id;
  handle->node = &key;
  handle->nodeStamp = hive().stamp();
  handle->rights = KeyRights(rights);
  // Taken before the move below, which leaves handle null.
  const RegKey id = reinterpret_cast<RegKey>(handle.get());
  handles_.emplace(id, std::move(handle));
  return id;
}

RegStatus SqliteRegistry::OpenKey(RegKey parent, const char* subKey,
                                  std::uint32_t access, RegKey* out) {
  if (out == nullptr) return kRegInvalidParameter;
  *out = nullptr;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  // Must come before Resolve: a reload here would free a node found earlier.
  if (status == kRegSuccess) status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(parent, 0, nullptr, &node);
  if (status == kRegSuccess) status = Walk(node, path, &node);
  if (status == kRegSuccess) *out = NewHandle(*node, access);
  return status;
}

RegStatus SqliteRegistry::CreateKey(RegKey parent, const char* subKey,
                                    const char* keyClass, std::uint32_t access,
                                    RegKey* out) {
  if (out == nullptr) return kRegInvalidParameter;
  *out = nullptr;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  if (status == kRegSuccess) status = file_.Sync();
  if (status != kRegSuccess) return status;
  // The key named takes the class given (none when null), whether it is
  // created or already there; keys made on the way take it too, and keys
  // already on the way keep theirs.
  const std::string_view wantedClass = keyClass != nullptr ? keyClass : "";

  // The common case changes nothing and needs no transaction.
  HiveKey* node = nullptr;
  // This lookup only serves the shortcut. An existing key of class "abc" opened with a null class
  // does not match "", so it goes on to the transaction and loses its class.
  status = Resolve(parent, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  if (Walk(node, path, &node) == kRegSuccess && node->keyClass == wantedClass) {
    *out = NewHandle(*node, access);
    return kRegSuccess;
  }
  std::vector<std::string_view> components;
  for (std::string_view rest = path, component;
       NextComponent(&rest, &component);) {
    components.push_back(component);
  }

  // Opening the scope can reload the hive under the write lock, so node is stale from here and is
  // resolved again. Each early return below leaves the scope uncommitted, which rolls the file
  // back while the hive is still unchanged.
  WriteScope scope(file_);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(parent, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  HiveKey* deepest = node;  // the last key of the path that exists already
  std::size_t next = 0;
  // For the path A\B\C where only A exists, this ends with deepest at A and next at 1, leaving B
  // and C to be created.
  for (HiveKey* sub;
       next < components.size() &&
       (sub = hive().FindSubKey(*deepest, components[next])) != nullptr;) {
    deepest = sub;
    ++next;
  }
  // True only if the whole path exists, so a call either changes a class or creates keys, never
  // both. With no components it is the parent itself that may change class.
  const bool reclass =
      next == components.size() && deepest->keyClass != wantedClass;
  if (reclass && !scope.SetClass(deepest->id, wantedClass)) {
    return kRegBadDatabase;
  }
  std::vector<std::unique_ptr<HiveKey>> created;
  // Each new row hangs under the one inserted before it, the first under deepest. The nodes wait
  // in created, outside the hive, until the commit has succeeded.
  for (; next < components.size(); ++next) {
    const std::int64_t parentId =
        created.empty() ? deepest->id : created.back()->id;
    std::int64_t id = 0;
    if (!scope.InsertKey(parentId, components[next], wantedClass, &id) ||
        !scope.StampNames(parentId)) {
      return kRegBadDatabase;
    }
    auto key = std::make_unique<HiveKey>();
    key->id = id;
    key->name = std::string(components[next]);
    key->keyClass = std::string(wantedClass);
    created.push_back(std::move(key));
  }
  if (!scope.Commit()) return kRegBadDatabase;

  if (reclass) deepest->keyClass = std::string(wantedClass);
  HiveKey* at = deepest;
  // Repeats in memory what the file now holds: seq() has become the number StampNames wrote for
  // each parent. The loop leaves at on the last key of the path, which the caller's handle then
  // names.
  for (auto& key : created) {
    at->nameStamp = file_.seq();
    at = hive().AddSubKey(at, std::move(key));
  }
  // Of the keys that existed before, only deepest gained a sub-key.
  if (!created.empty()) Touch(deepest, kNotifyChangeName);
  *out = NewHandle(*at, access);
  return kRegSuccess;
}

// Needs neither a sync nor a living key, so a handle to a deleted key can still be closed. The
// predefined roots are not in handles_ and stay usable after closing.
RegStatus SqliteRegistry::CloseKey(RegKey key) {
  if (key == CurrentUserKey() || key == LocalMachineKey()) return kRegSuccess;
  const auto it = handles_.find(key);
  if (it == handles_.end()) return kRegInvalidHandle;
  KeyHandle* handle = it->second.get();
  if (handle->watching) {
    // Closing a watched key ends the watch and signals its events.
    Fire(*handle);
    // watchers_ holds plain pointers, so the handle has to leave it before the erase below frees
    // the object.
    watchers_.erase(std::find(watchers_.begin(), watchers_.end(), handle));
  }
  handles_.erase(it);
  return kRegSuccess;
}

RegStatus SqliteRegistry::QueryInfoKey(RegKey key, RegKeyInfo* info) {
  if (info == nullptr) return kRegInvalidParameter;
  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  // Collected in a local, so *info stays untouched on failure.
  RegKeyInfo result;
  result.subKeys = static_cast<std::uint32_t>(node->subKeys.size());
  for (const auto& sub : node->subKeys) {
    // Lengths exclude a terminator: a longest name of 5 bytes gives 5, while EnumKey needs a
    // buffer of at least 6 for it.
    result.maxSubKeyLen = std::max(
        result.maxSubKeyLen, static_cast<std::uint32_t>(sub->name.size()));
    result.maxClassLen = std::max(
        result.maxClassLen, static_cast<std::uint32_t>(sub->keyClass.size()));
  }
  result.values = static_cast<std::uint32_t>(node->values.size());
  for (const HiveValue& value : node->values) {
    // The longest data is counted as the system stores it: text values as
    // UTF-16, two bytes per character of a single-byte page.
    const std::size_t stored =
        IsStringType(value.type) ? value.data.size() * 2 : value.data.size();
    result.maxValueNameLen = std::max(
        result.maxValueNameLen, static_cast<std::uint32_t>(value.name.size()));
    result.maxValueLen =
        std::max(result.maxValueLen, static_cast<std::uint32_t>(stored));
  }
  *info = result;
  return kRegSuccess;
}

RegStatus SqliteRegistry::EnumKey(RegKey key, std::uint32_t index, char* name,
                                  std::uint32_t* nameLen, char* keyClass,
                                  std::uint32_t* classLen) {
  if (name == nullptr || nameLen == nullptr) return kRegInvalidParameter;
  RegStatus status = file_.Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess)
    status = Resolve(key, kKeyEnumerateSubKeys, nullptr, &node);
  if (status != kRegSuccess) return status;
  // The index is a position in the list as it stands now, so keys added or deleted between calls
  // can shift the ones still to come.
  if (index >= node->subKeys.size()) return kRegNoMoreItems;
  const HiveKey& sub = *node->subKeys[index];
  // A buffer too small for the name (or the class, when asked for) leaves
  // both buffers and both lengths as they were.
  if (sub.name.size() >= *nameLen ||
      (keyClass != nullptr && classLen != nullptr &&
       sub.keyClass.size() >= *classLen)) {
    return kRegMoreData;
  }
  CopyName(sub.name, name);
  *nameLen = static_cast<std::uint32_t>(sub.name.size());
  // Without a class buffer the length alone is reported, and no size is checked for it.
  if (classLen != nullptr) {
    if (keyClass != nullptr) CopyName(sub.keyClass, keyClass);
    *classLen = static_cast<std::uint32_t>(sub.keyClass.size());
  }
  return kRegSuccess;
}

RegStatus SqliteRegistry::DeleteKey(RegKey parent, const char* subKey) {
  if (subKey == nullptr) return kRegInvalidParameter;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  if (status != kRegSuccess) return status;
  // Looked up twice: once to refuse cheaply, once under the write lock.
  const auto find = [&](HiveKey** target) {
    HiveKey* node = nullptr;
    RegStatus found = Resolve(parent, 0, nullptr, &node);
    if (found == kRegSuccess) found = Walk(node, path, target);
    if (found == kRegSuccess &&
        ((*target)->parent == nullptr || !(*target)->subKeys.empty())) {
      found = kRegAccessDenied;  // a root, or a key with sub-keys
    }
    return found;
  };
  HiveKey* target = nullptr;
  status = file_.Sync();
  if (status == kRegSuccess) status = find(&target);
  if (status != kRegSuccess) return status;

  WriteScope scope(file_);
  if (!scope.ok()) return kRegBadDatabase;
  // The first target may be gone after a reload, or may have gained sub-keys from another
  // connection.
  status = find(&target);
  if (status != kRegSuccess) return status;
  // Kept now, because target must not be used once RemoveKey has run.
  HiveKey* owner = target->parent;
  if (!scope.DeleteKey(target->id) || !scope.StampNames(owner->id) ||
      !scope.Commit()) {
    return kRegBadDatabase;
  }
  // The hive follows only after the commit, so a refused write leaves both the tree and the
  // owner's stamp as they were.
  hive().RemoveKey(target);
  owner->nameStamp = file_.seq();
  Touch(owner, kNotifyChangeName);
  return kRegSuccess;
}

}  // namespace tavrin::platform
