/*
 * Keeps a tree of keys and values in memory, with the sub-key and value lists sorted by the
 * collation so that lookups are binary searches. Loading queues rows through AddLoadedKey and
 * AddLoadedValue; Link then checks them and builds the tree on which the lookups and edits work. A
 * key is owned by its parent's list or by roots_, while byId_ holds plain pointers to the same
 * objects, so adding or removing a key has to update both. The stamps of a key are not touched
 * here.
 */
#include "platform/posix/registry_hive.h"

#include <algorithm>
#include <string>

namespace tavrin::platform {

HiveKey* Hive::Find(std::int64_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

// Binary search for the first sub-key not ordered before name: its place if present, otherwise
// where it has to be inserted. With Alpha and Gamma stored, "beta" gives 1 and "zeta" gives 2, the
// list's size, so callers check the bound before they read.
std::size_t Hive::SubKeyPosition(const HiveKey& key, std::string_view name) const {
  const auto it = std::lower_bound(
      key.subKeys.begin(), key.subKeys.end(), name,
      [this](const std::unique_ptr<HiveKey>& k, std::string_view n) {
        return collation_->Compare(k->name, n) < 0;
      });
  return static_cast<std::size_t>(it - key.subKeys.begin());
}

std::size_t Hive::ValuePosition(const HiveKey& key, std::string_view name) const {
  const auto it = std::lower_bound(
      key.values.begin(), key.values.end(), name,
      [this](const HiveValue& v, std::string_view n) {
        return collation_->Compare(v.name, n) < 0;
      });
  return static_cast<std::size_t>(it - key.values.begin());
}

HiveKey* Hive::FindSubKey(const HiveKey& key, std::string_view name) const {
  const std::size_t pos = SubKeyPosition(key, name);
  if (pos < key.subKeys.size() && collation_->Equal(key.subKeys[pos]->name, name)) {
    return key.subKeys[pos].get();
  }
  return nullptr;
}

// The pointer goes into the key's value vector, so a later PutValue or RemoveValue on that key can
// invalidate it.
const HiveValue* Hive::FindValue(const HiveKey& key, std::string_view name) const {
  const std::size_t pos = ValuePosition(key, name);
  if (pos < key.values.size() && collation_->Equal(key.values[pos].name, name)) {
    return &key.values[pos];
  }
  return nullptr;
}

// Pointers to keys survive the insertion, since the vector moves only the owning unique_ptrs and
// not the keys; byId_ relies on that. The id must be new, because an entry with the same id would
// be overwritten.
HiveKey* Hive::AddSubKey(HiveKey* parent, std::unique_ptr<HiveKey> key) {
  HiveKey* added = key.get();
  added->parent = parent;
  byId_[added->id] = added;
  const std::size_t pos = SubKeyPosition(*parent, added->name);
  parent->subKeys.insert(parent->subKeys.begin() + pos, std::move(key));
  return added;
}

void Hive::RemoveKey(HiveKey* key) {
  HiveKey* parent = key->parent;
  byId_.erase(key->id);
  const std::size_t pos = SubKeyPosition(*parent, key->name);
  // This destroys the key, so its id and name are used before. Sub-keys would go with it while
  // their ids stayed in byId_, hence the rule that there are none.
  parent->subKeys.erase(parent->subKeys.begin() + pos);
}

void Hive::PutValue(HiveKey* key, HiveValue value) {
  const std::size_t pos = ValuePosition(*key, value.name);
  if (pos < key->values.size() && collation_->Equal(key->values[pos].name, value.name)) {
    HiveValue& stored = key->values[pos];
    stored.id = value.id;
    stored.type = value.type;
    stored.data = std::move(value.data);
    return;
  }
  key->values.insert(key->values.begin() + pos, std::move(value));
}

void Hive::RemoveValue(HiveKey* key, std::string_view name) {
  const std::size_t pos = ValuePosition(*key, name);
  if (pos < key->values.size() && collation_->Equal(key->values[pos].name, name)) {
    key->values.erase(key->values.begin() + pos);
  }
}

void Hive::AddLoadedKey(std::unique_ptr<HiveKey> key, std::int64_t parentId) {
  pendingKeys_.emplace_back(std::move(key), parentId);
}

void Hive::AddLoadedValue(std::int64_t keyId, HiveValue value) {
  pendingValues_.emplace_back(keyId, std::move(value));
}

bool Hive::IndexPendingKeys(
    std::unordered_map<std::int64_t, std::size_t>* index,
    std::string* problem) const {
  index->reserve(pendingKeys_.size());
  for (std::size_t i = 0; i < pendingKeys_.size(); ++i) {
    const std::int64_t id = pendingKeys_[i].first->id;
    if (!index->emplace(id, i).second) {
      *problem = "two keys have the number " + std::to_string(id);
      return false;
    }
  }
  // A second pass, because a child may have been queued before its parent.
  for (const auto& [key, parentId] : pendingKeys_) {
    if (parentId != 0 && index->count(parentId) == 0) {
      *problem = "key " + std::to_string(key->id) + " names parent key " +
                 std::to_string(parentId) + ", which does not exist";
      return false;
    }
  }
  return true;
}

// Walks up from every key until a root or a key already known to reach
// one; meeting a key of the same walk again means a cycle of parents. Each
// key is walked through once.
bool Hive::EveryKeyReachesARoot(
    const std::unordered_map<std::int64_t, std::size_t>& index,
    std::string* problem) const {
  enum State : unsigned char { kUnknown, kOnThisWalk, kReachesARoot };
  std::vector<State> state(pendingKeys_.size(), kUnknown);
  std::vector<std::size_t> walk;
  // With key 1 a root, 2 under 1, 3 under 4 and 4 under 3, the first walk stops at the root and
  // the second at key 1, already known. The third goes 3, 4 and back to 3, still marked
  // kOnThisWalk, so key 3 is reported.
  for (std::size_t start = 0; start < pendingKeys_.size(); ++start) {
    std::size_t at = start;
    walk.clear();
    while (state[at] == kUnknown) {
      state[at] = kOnThisWalk;
      walk.push_back(at);
      const std::int64_t parentId = pendingKeys_[at].second;
      if (parentId == 0) break;
      at = index.at(parentId);
    }
    // A walk that broke off at a root also ends on a key marked kOnThisWalk; its parent id of 0
    // tells it from a cycle.
    if (state[at] == kOnThisWalk && pendingKeys_[at].second != 0) {
      *problem = "key " + std::to_string(pendingKeys_[at].first->id) +
                 " is its own ancestor";
      return false;
    }
    for (std::size_t i : walk) state[i] = kReachesARoot;
  }
  return true;
}

// Comparing neighbours is enough only because Link has sorted both lists: names the collation
// holds equal then stand side by side.
bool Hive::NamesAreDistinct(const HiveKey& key, std::string* problem) const {
  for (std::size_t i = 1; i < key.subKeys.size(); ++i) {
    if (collation_->Equal(key.subKeys[i - 1]->name, key.subKeys[i]->name)) {
      *problem = "key " + std::to_string(key.id) +
                 " has two sub-keys of the same name";
      return false;
    }
  }
  for (std::size_t i = 1; i < key.values.size(); ++i) {
    if (collation_->Equal(key.values[i - 1].name, key.values[i].name)) {
      *problem =
          "key " + std::to_string(key.id) + " has two values of the same name";
      return false;
    }
  }
  return true;
}

bool Hive::Link(std::string* problem) {
  std::unordered_map<std::int64_t, std::size_t> index;
  if (!IndexPendingKeys(&index, problem) ||
      !EveryKeyReachesARoot(index, problem))
    return false;
  // Checked before anything is moved, so that byId_.at below finds the key of each value.
  for (const auto& [keyId, value] : pendingValues_) {
    if (index.count(keyId) == 0) {
      *problem = "value " + std::to_string(value.id) + " belongs to key " +
                 std::to_string(keyId) + ", which does not exist";
      return false;
    }
  }
  // The rows make a tree: every key now gets its owner.
  for (const auto& [id, position] : index)
    byId_[id] = pendingKeys_[position].first.get();
  // A parent may have left pendingKeys_ already, so it is looked up in byId_, whose pointers stay
  // good when ownership passes on.
  for (auto& [key, parentId] : pendingKeys_) {
    if (parentId == 0) {
      roots_.push_back(std::move(key));
      continue;
    }
    HiveKey* parent = byId_.at(parentId);
    key->parent = parent;
    parent->subKeys.push_back(std::move(key));
  }
  pendingKeys_.clear();
  for (auto& [keyId, value] : pendingValues_)
    byId_.at(keyId)->values.push_back(std::move(value));
  pendingValues_.clear();
  for (auto& [id, key] : byId_) {
    (void)id;
    std::sort(key->subKeys.begin(), key->subKeys.end(),
              [this](const std::unique_ptr<HiveKey>& a, const std::unique_ptr<HiveKey>& b) {
                return collation_->Compare(a->name, b->name) < 0;
              });
    std::sort(key->values.begin(), key->values.end(),
              [this](const HiveValue& a, const HiveValue& b) {
                return collation_->Compare(a.name, b.name) < 0;
              });
    if (!NamesAreDistinct(*key, problem)) return false;
  }
  return true;
}

bool Hive::IsWithin(const HiveKey* key, const HiveKey* ancestor) {
  for (; key != nullptr; key = key->parent) {
    if (key == ancestor) return true;
  }
  return false;
}

}  // namespace tavrin::platform

