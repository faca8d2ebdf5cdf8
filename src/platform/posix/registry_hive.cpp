#include "platform/posix/registry_hive.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_set>

namespace tavrin::platform {

std::uint64_t Hive::NewStamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

HiveKey* Hive::Find(std::int64_t id) const {
  if (const IdEntry* loaded = LoadedEntry(id)) return loaded->key;
  const auto added = addedKeys_.find(id);
  return added != addedKeys_.end() ? added->second.get() : nullptr;
}

const Hive::IdEntry* Hive::LoadedEntry(std::int64_t id) const {
  if (loadedById_.empty() || id < loadedById_.front().id ||
      id > loadedById_.back().id) {
    return nullptr;
  }
  if (!placeById_.empty()) {
    const std::uint64_t offset =
        static_cast<std::uint64_t>(id) -
        static_cast<std::uint64_t>(loadedById_.front().id);
    const std::uint32_t place = placeById_[offset];
    return place != kNoPlace ? &loadedById_[place] : nullptr;
  }
  const auto it =
      std::lower_bound(loadedById_.begin(), loadedById_.end(), id,
                       [](const IdEntry& entry, std::int64_t wanted) {
                         return entry.id < wanted;
                       });
  return it->id == id ? &*it : nullptr;
}

std::size_t Hive::SubKeyPosition(const HiveKey& key,
                                 std::string_view name) const {
  const auto it =
      std::lower_bound(key.subKeys.begin(), key.subKeys.end(), name,
                       [this](const HiveKey* k, std::string_view n) {
                         return collation_->Compare(k->name, n) < 0;
                       });
  return static_cast<std::size_t>(it - key.subKeys.begin());
}

std::size_t Hive::ValuePosition(const HiveKey& key,
                                std::string_view name) const {
  const auto it =
      std::lower_bound(key.values.begin(), key.values.end(), name,
                       [this](const HiveValue& v, std::string_view n) {
                         return collation_->Compare(v.name, n) < 0;
                       });
  return static_cast<std::size_t>(it - key.values.begin());
}

HiveKey* Hive::FindSubKey(const HiveKey& key, std::string_view name) const {
  const std::size_t pos = SubKeyPosition(key, name);
  if (pos < key.subKeys.size() &&
      collation_->Equal(key.subKeys[pos]->name, name)) {
    return key.subKeys[pos];
  }
  return nullptr;
}

const HiveValue* Hive::FindValue(const HiveKey& key,
                                 std::string_view name) const {
  const std::size_t pos = ValuePosition(key, name);
  if (pos < key.values.size() &&
      collation_->Equal(key.values[pos].name, name)) {
    return &key.values[pos];
  }
  return nullptr;
}

HiveKey* Hive::AddSubKey(HiveKey* parent, std::unique_ptr<HiveKey> key) {
  HiveKey* added = key.get();
  added->parent = parent;
  addedKeys_[added->id] = std::move(key);
  parent->subKeys.Insert(SubKeyPosition(*parent, added->name), added);
  return added;
}

// A loaded key stays in its array, found no more and holding nothing.
void Hive::RemoveKey(HiveKey* key) {
  stamp_ = NewStamp();
  HiveKey* parent = key->parent;
  parent->subKeys.Erase(SubKeyPosition(*parent, key->name));
  if (addedKeys_.erase(key->id) != 0) return;
  const_cast<IdEntry*>(LoadedEntry(key->id))->key = nullptr;
  key->parent = nullptr;
  key->values.Clear();
}

void Hive::PutValue(HiveKey* key, HiveValue value) {
  const std::size_t pos = ValuePosition(*key, value.name);
  if (pos < key->values.size() &&
      collation_->Equal(key->values[pos].name, value.name)) {
    HiveValue& stored = key->values.Items()[pos];
    stored.id = value.id;
    stored.type = value.type;
    stored.data = std::move(value.data);
    return;
  }
  key->values.Insert(pos, std::move(value));
}

void Hive::RemoveValue(HiveKey* key, std::string_view name) {
  const std::size_t pos = ValuePosition(*key, name);
  if (pos < key->values.size() &&
      collation_->Equal(key->values[pos].name, name)) {
    key->values.Erase(pos);
  }
}

void Hive::AddLoadedKey(std::int64_t id, std::int64_t parentId,
                        std::string_view name, std::string_view keyClass,
                        std::int64_t nameStamp, std::int64_t valueStamp) {
  if (!loadedById_.empty() && id <= loadedById_.back().id) ascending_ = false;
  loadedKeys_.BeginRun();
  HiveKey& key = loadedKeys_.Add();
  key.id = id;
  key.name.assign(name);
  key.keyClass.assign(keyClass);
  key.nameStamp = nameStamp;
  key.valueStamp = valueStamp;
  loadedById_.push_back(IdEntry{id, &key});
  pendingKeys_.push_back(PendingKey{&key, parentId});
}

// A damaged file's keys may come in any order; they are then sorted here,
// so that two keys of one id are neighbours (which Link refuses).
void Hive::SealKeys() {
  if (sealed_) return;
  sealed_ = true;
  if (!ascending_) {
    std::stable_sort(
        loadedById_.begin(), loadedById_.end(),
        [](const IdEntry& a, const IdEntry& b) { return a.id < b.id; });
  }
  IndexDenseIds();
}

// A file numbers its keys as it makes them, so their ids mostly fill their
// range, but for the keys deleted since: where they fill at least a
// quarter of it, each id's entry is kept at the id's offset from the
// first, and found without a search.
void Hive::IndexDenseIds() {
  if (loadedById_.empty() || loadedById_.size() >= kNoPlace) return;
  const auto first = static_cast<std::uint64_t>(loadedById_.front().id);
  const std::uint64_t span =
      static_cast<std::uint64_t>(loadedById_.back().id) - first;
  if (span / 4 >= loadedById_.size()) return;
  placeById_.assign(span + 1, kNoPlace);
  for (std::size_t i = 0; i < loadedById_.size(); ++i) {
    placeById_[static_cast<std::uint64_t>(loadedById_[i].id) - first] =
        static_cast<std::uint32_t>(i);
  }
}

// Values mostly come key by key: a run of one key's values lies in one
// piece, and the key is looked up once for it.
void Hive::AddLoadedValue(std::int64_t keyId, std::int64_t valueId,
                          std::string_view name, std::uint32_t type,
                          std::string_view data) {
  if (runKey_ == nullptr || keyId != runKey_->id) {
    SealKeys();
    EndValueRun();
    runKey_ = FindLoadedKey(keyId);
    if (runKey_ == nullptr) {
      if (orphanValue_.empty()) {
        orphanValue_ = "value " + std::to_string(valueId) + " belongs to key " +
                       std::to_string(keyId) + ", which does not exist";
      }
      return;
    }
    loadedValues_.BeginRun();
  }
  HiveValue& value = loadedValues_.Add();
  value.id = valueId;
  value.name.assign(name);
  value.type = type;
  value.data = HiveBytes::Borrowing(loadedData_.Keep(data));
}

void Hive::EndValueRun() {
  if (runKey_ == nullptr) return;
  valueRuns_.push_back(
      ValueRun{runKey_, loadedValues_.RunBegin(), loadedValues_.RunSize()});
  runKey_ = nullptr;
}

bool Hive::IdsAreDistinct(std::string* problem) const {
  const auto twice = std::adjacent_find(
      loadedById_.begin(), loadedById_.end(),
      [](const IdEntry& a, const IdEntry& b) { return a.id == b.id; });
  if (twice == loadedById_.end()) return true;
  *problem = "two keys have the number " + std::to_string(twice->id);
  return false;
}

// Each key gets its parent; false when a parent is missing.
bool Hive::FindParents(std::string* problem) {
  for (const PendingKey& pending : pendingKeys_) {
    if (pending.parentId == 0) continue;
    pending.key->parent = FindLoadedKey(pending.parentId);
    if (pending.key->parent == nullptr) {
      *problem = "key " + std::to_string(pending.key->id) +
                 " names parent key " + std::to_string(pending.parentId) +
                 ", which does not exist";
      return false;
    }
  }
  return true;
}

// Every key's sub-keys side by side in one array, parent by parent, in the
// order they came. Each list's size counts its sub-keys first, then its
// range is handed out and filled.
void Hive::GatherSubKeys() {
  for (const PendingKey& pending : pendingKeys_) {
    if (pending.key->parent != nullptr) ++pending.key->parent->subKeys.size_;
  }
  loadedSubKeys_.resize(pendingKeys_.size());
  HiveKey** next = loadedSubKeys_.data();
  for (const PendingKey& pending : pendingKeys_) {
    HiveList<HiveKey*>& list = pending.key->subKeys;
    if (list.size_ == 0) continue;
    list.data_ = next;
    next += list.size_;
    list.size_ = 0;
  }
  for (const PendingKey& pending : pendingKeys_) {
    HiveKey* parent = pending.key->parent;
    if (parent != nullptr)
      parent->subKeys.data_[parent->subKeys.size_++] = pending.key;
  }
}

// Every key lies below a root unless it is on a cycle of parents (or below
// one): the keys reached from the roots through the sub-key lists are all
// of them. A key left out leads, walking up, onto the cycle.
bool Hive::EveryKeyReachesARoot(std::string* problem) const {
  std::vector<const HiveKey*> reached;
  reached.reserve(pendingKeys_.size());
  for (const PendingKey& pending : pendingKeys_) {
    if (pending.key->parent == nullptr) reached.push_back(pending.key);
  }
  for (std::size_t i = 0; i < reached.size(); ++i) {
    for (const HiveKey* sub : reached[i]->subKeys) reached.push_back(sub);
  }
  if (reached.size() == pendingKeys_.size()) return true;
  std::unordered_set<const HiveKey*> all(reached.begin(), reached.end());
  const HiveKey* at = nullptr;
  for (const PendingKey& pending : pendingKeys_) {
    if (all.count(pending.key) == 0) {
      at = pending.key;
      break;
    }
  }
  std::unordered_set<const HiveKey*> walked;
  while (walked.insert(at).second) at = at->parent;
  *problem = "key " + std::to_string(at->id) + " is its own ancestor";
  return false;
}

// Each key's values: its one run borrowed as it lies, or its runs gathered
// into a list of its own.
void Hive::GatherValues() {
  EndValueRun();
  for (const ValueRun& run : valueRuns_)
    run.key->values.Append(run.first, run.size);
}

// A list in collation order, no name twice. One pass tells a list that is
// in order already (as lists written in order are), which is then left.
template <typename T, typename Name>
bool Hive::OrderList(HiveList<T>& list, Name name) const {
  T* items = list.Items();
  const std::size_t size = list.size();
  std::size_t i = 1;
  while (i < size &&
         collation_->Compare(name(items[i - 1]), name(items[i])) < 0) {
    ++i;
  }
  if (i >= size) return true;
  std::sort(items, items + size, [&](const T& a, const T& b) {
    return collation_->Compare(name(a), name(b)) < 0;
  });
  for (i = 1; i < size; ++i) {
    if (collation_->Equal(name(items[i - 1]), name(items[i]))) return false;
  }
  return true;
}

bool Hive::OrderLists(std::string* problem) {
  for (const PendingKey& pending : pendingKeys_) {
    HiveKey& key = *pending.key;
    if (!OrderList(key.subKeys, [](const HiveKey* k) -> std::string_view {
          return k->name;
        })) {
      *problem = "key " + std::to_string(key.id) +
                 " has two sub-keys of the same name";
      return false;
    }
    if (!OrderList(key.values, [](const HiveValue& v) -> std::string_view {
          return v.name;
        })) {
      *problem =
          "key " + std::to_string(key.id) + " has two values of the same name";
      return false;
    }
  }
  return true;
}

bool Hive::Link(std::string* problem) {
  SealKeys();
  if (!IdsAreDistinct(problem) || !FindParents(problem)) return false;
  GatherSubKeys();
  if (!EveryKeyReachesARoot(problem)) return false;
  if (!orphanValue_.empty()) {
    *problem = orphanValue_;
    return false;
  }
  GatherValues();
  const bool ordered = OrderLists(problem);
  // The loading lists' room is given back: the hive lives on.
  pendingKeys_ = std::vector<PendingKey>();
  valueRuns_ = std::vector<ValueRun>();
  return ordered;
}

bool Hive::IsWithin(const HiveKey* key, const HiveKey* ancestor) {
  for (; key != nullptr; key = key->parent) {
    if (key == ancestor) return true;
  }
  return false;
}

}  // namespace tavrin::platform
