// The in-memory hive of the registry stand-in: keys with their class, typed
// values and sub-keys, each list kept in collation order (the order in which
// the system enumerates them), every key reachable by its id. Each key also
// carries the number of the last write that changed its sub-key list
// (nameStamp) and its values (valueStamp), from which a change watch learns
// what another connection changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/hive_bytes.h"
#include "platform/posix/registry_names.h"

namespace tavrin::platform {

struct HiveValue {
  std::int64_t id = 0;
  std::string name;
  std::uint32_t type = 0;
  HiveBytes data;
};

struct HiveKey {
  std::int64_t id = 0;
  HiveKey* parent = nullptr;
  std::string name;
  std::string keyClass;
  std::int64_t nameStamp = 0;
  std::int64_t valueStamp = 0;
  std::vector<std::unique_ptr<HiveKey>> subKeys;
  std::vector<HiveValue> values;
};

class Hive {
 public:
  explicit Hive(const NameCollation& collation) : collation_(&collation) {}

  // Null when no key has this id (it was deleted, or never existed).
  HiveKey* Find(std::int64_t id) const;

  HiveKey* FindSubKey(const HiveKey& key, std::string_view name) const;
  const HiveValue* FindValue(const HiveKey& key, std::string_view name) const;

  // REQUIRES: no sub-key of parent has this name.
  HiveKey* AddSubKey(HiveKey* parent, std::unique_ptr<HiveKey> key);
  // REQUIRES: key has a parent and no sub-keys.
  void RemoveKey(HiveKey* key);
  // Replaces the value of the same name (keeping that name's letter case)
  // or inserts it in order.
  void PutValue(HiveKey* key, HiveValue value);
  void RemoveValue(HiveKey* key, std::string_view name);

  // Loading: every key first (a parent id of 0 makes a root), then every
  // value, then Link attaches every key to its parent and orders all lists.
  // Link is false, and *problem says which row is wrong, when the rows do
  // not make a tree below the roots: two keys with one id, a key whose
  // parent is missing or that lies on a cycle of parents (its own parent,
  // for one), a value whose key is missing, or two sub-keys or two values
  // of one key with the same name. The hive is then to be discarded; it
  // owns every row either way.
  void AddLoadedKey(std::unique_ptr<HiveKey> key, std::int64_t parentId);
  // The data is copied into the hive's blocks. REQUIRES: every key was
  // added.
  void AddLoadedValue(std::int64_t keyId, std::int64_t valueId,
                      std::string_view name, std::uint32_t type,
                      std::string_view data);
  bool Link(std::string* problem);

  // Whether key is ancestor or ancestor's descendant.
  static bool IsWithin(const HiveKey* key, const HiveKey* ancestor);

 private:
  std::size_t SubKeyPosition(const HiveKey& key, std::string_view name) const;
  std::size_t ValuePosition(const HiveKey& key, std::string_view name) const;

  // A key while loading (node stays its address once key has moved to its
  // owner): its id, its parent's place in pendingKeys_ (kNoParent for a
  // root, once Link found it) and how many sub-keys it gets.
  struct PendingKey {
    std::unique_ptr<HiveKey> key;
    HiveKey* node = nullptr;
    std::int64_t id = 0;
    std::int64_t parentId = 0;
    std::size_t parent = 0;
    std::size_t subKeys = 0;
  };
  static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
  static constexpr std::size_t kNotLoaded = static_cast<std::size_t>(-1);
  // Where the loaded key of this id is in pendingKeys_; kNotLoaded when
  // none has it.
  std::size_t PendingPlace(std::int64_t id) const;
  void IndexPendingKeys();
  // Loading: false when a key's parent is missing; else each key knows
  // where its parent is.
  bool FindPendingParents(std::string* problem);
  bool EveryKeyReachesARoot(std::string* problem) const;
  void EndValueRun();
  void AttachPendingKeys();
  bool OrderPendingLists(std::string* problem) const;
  bool NamesAreDistinct(const HiveKey& key, std::string* problem) const;

  const NameCollation* collation_;
  // First, to outlive every value that borrows its bytes.
  ByteBlocks loadedData_;
  std::vector<std::unique_ptr<HiveKey>> roots_;
  std::unordered_map<std::int64_t, HiveKey*> byId_;
  // Used only while loading: the keys in the order they came, whether
  // their ids ascend (as a table's rows come from a sound file: a binary
  // search then finds an id, and no id can come twice), where each id is
  // among them once one did not ascend, the first key whose id came before
  // and the first value whose key is missing, and the last values that
  // came, all of one key (runKey_).
  std::vector<PendingKey> pendingKeys_;
  bool ascending_ = true;
  std::unordered_map<std::int64_t, std::size_t> pendingIndex_;
  std::string repeatedKey_;
  std::string orphanValue_;
  HiveKey* runKey_ = nullptr;
  std::vector<HiveValue> run_;
};

}  // namespace tavrin::platform
