// The in-memory hive of the registry stand-in: keys with their class, typed
// values and sub-keys, each list kept in collation order (the order in which
// the system enumerates them), every key reachable by its id. Each key also
// carries the number of the last write that changed its sub-key list
// (nameStamp) and its values (valueStamp), from which a change watch learns
// what another connection changed.
//
// A hive read from its file keeps what it read together: the keys and the
// values in large chunks, every key's values a run of one chunk and its
// sub-keys a range of one array, the values' data in large blocks. Reading
// a large file then takes a few allocations, and freeing the hive as few;
// a list gets room of its own when it first changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/posix/hive_bytes.h"
#include "platform/posix/registry_names.h"
#include "platform/posix/run_arena.h"

namespace tavrin::platform {

struct HiveValue {
  std::int64_t id = 0;
  std::string name;
  std::uint32_t type = 0;
  HiveBytes data;
};

// A key's sub-keys or values, read-only but through the hive: a range of
// one of the hive's arrays while it is as it was read, then a vector of its
// own (held apart, so that the many lists that never change stay small).
template <typename T>
class HiveList {
 public:
  HiveList() = default;
  // The vector stays where it is, and so does the range into it.
  HiveList(HiveList&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        own_(std::move(other.own_)) {}
  HiveList& operator=(HiveList&& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    own_ = std::move(other.own_);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  friend class Hive;

  void Borrow(T* first, std::size_t count) {
    data_ = first;
    size_ = count;
  }
  T* Items() { return data_; }
  // Another run of the list's items, moved in.
  void Append(T* first, std::size_t count) {
    if (size_ == 0) {
      Borrow(first, count);
      return;
    }
    OwnItems();
    own_->insert(own_->end(), std::make_move_iterator(first),
                 std::make_move_iterator(first + count));
    Refresh();
  }
  void Insert(std::size_t pos, T item) {
    OwnItems();
    own_->insert(own_->begin() + pos, std::move(item));
    Refresh();
  }
  void Erase(std::size_t pos) {
    OwnItems();
    own_->erase(own_->begin() + pos);
    Refresh();
  }
  void Clear() {
    own_.reset();
    data_ = nullptr;
    size_ = 0;
  }
  // A borrowed range is moved out: no other list shares it.
  void OwnItems() {
    if (own_) return;
    own_ = std::make_unique<std::vector<T>>(
        std::make_move_iterator(data_), std::make_move_iterator(data_ + size_));
  }
  void Refresh() {
    data_ = own_->data();
    size_ = own_->size();
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::unique_ptr<std::vector<T>> own_;
};

struct HiveKey {
  std::int64_t id = 0;
  HiveKey* parent = nullptr;
  std::string name;
  std::string keyClass;
  std::int64_t nameStamp = 0;
  std::int64_t valueStamp = 0;
  HiveList<HiveKey*> subKeys;
  HiveList<HiveValue> values;
};

class Hive {
 public:
  explicit Hive(const NameCollation& collation) : collation_(&collation) {}
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  // Null when no key has this id (it was deleted, or never existed).
  HiveKey* Find(std::int64_t id) const;
  // Changes whenever a key found before may be gone: no two hives, and no
  // two states of one hive with a key removed between them, share a stamp.
  // A key found under a stamp stays where it is while the stamp holds.
  std::uint64_t stamp() const { return stamp_; }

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
  // of one key with the same name. The hive is then to be discarded.
  void AddLoadedKey(std::int64_t id, std::int64_t parentId,
                    std::string_view name, std::string_view keyClass,
                    std::int64_t nameStamp, std::int64_t valueStamp);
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

  // Loading: the keys found by id once they have all come (in ascending
  // id order, as a sound file gives them, or put so).
  void SealKeys();
  void IndexDenseIds();
  struct IdEntry {
    std::int64_t id;
    HiveKey* key;
  };
  // The loaded key's entry of this id; null when none has it. REQUIRES:
  // sealed.
  const IdEntry* LoadedEntry(std::int64_t id) const;
  HiveKey* FindLoadedKey(std::int64_t id) const {
    const IdEntry* entry = LoadedEntry(id);
    return entry != nullptr ? entry->key : nullptr;
  }
  void EndValueRun();
  bool IdsAreDistinct(std::string* problem) const;
  bool FindParents(std::string* problem);
  void GatherSubKeys();
  bool EveryKeyReachesARoot(std::string* problem) const;
  void GatherValues();
  bool OrderLists(std::string* problem);
  template <typename T, typename Name>
  bool OrderList(HiveList<T>& list, Name name) const;

  static std::uint64_t NewStamp();

  const NameCollation* collation_;
  std::uint64_t stamp_ = NewStamp();
  // What the loaded keys' lists borrow, which must outlive them: the data
  // of the values, the values run by run, the sub-keys parent by parent.
  ByteBlocks loadedData_;
  RunArena<HiveValue, 4096> loadedValues_;
  std::vector<HiveKey*> loadedSubKeys_;
  // The keys read from the file, and by id in ascending order (a removed
  // one's entry null).
  RunArena<HiveKey, 1024> loadedKeys_;
  std::vector<IdEntry> loadedById_;
  // Where dense enough: for each id from the first loaded one, its entry's
  // place in loadedById_ (kNoPlace for none).
  static constexpr std::uint32_t kNoPlace = static_cast<std::uint32_t>(-1);
  std::vector<std::uint32_t> placeById_;
  // The keys made since the hive was read.
  std::unordered_map<std::int64_t, std::unique_ptr<HiveKey>> addedKeys_;

  // Used only while loading: each key with its parent's id, in the order
  // they came, whether their ids ascended, whether they are sealed; each
  // run of one key's values, the key of the run under way, and the first
  // value whose key is missing.
  struct PendingKey {
    HiveKey* key;
    std::int64_t parentId;
  };
  std::vector<PendingKey> pendingKeys_;
  bool ascending_ = true;
  bool sealed_ = false;
  struct ValueRun {
    HiveKey* key;
    HiveValue* first;
    std::size_t size;
  };
  std::vector<ValueRun> valueRuns_;
  HiveKey* runKey_ = nullptr;
  std::string orphanValue_;
};

}  // namespace tavrin::platform
