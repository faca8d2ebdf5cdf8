#include "platform/posix/registry_hive.h"

#include <algorithm>
#include <string>

namespace tavrin::platform {

HiveKey* Hive::Find(std::int64_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

std::size_t Hive::SubKeyPosition(const HiveKey& key,
                                 std::string_view name) const {
  const auto it = std::lower_bound(
      key.subKeys.begin(), key.subKeys.end(), name,
      [this](const std::unique_ptr<HiveKey>& k, std::string_view n) {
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
    return key.subKeys[pos].get();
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
  byId_[added->id] = added;
  const std::size_t pos = SubKeyPosition(*parent, added->name);
  parent->subKeys.insert(parent->subKeys.begin() + pos, std::move(key));
  return added;
}

void Hive::RemoveKey(HiveKey* key) {
  HiveKey* parent = key->parent;
  byId_.erase(key->id);
  const std::size_t pos = SubKeyPosition(*parent, key->name);
  parent->subKeys.erase(parent->subKeys.begin() + pos);
}

void Hive::PutValue(HiveKey* key, HiveValue value) {
  const std::size_t pos = ValuePosition(*key, value.name);
  if (pos < key->values.size() &&
      collation_->Equal(key->values[pos].name, value.name)) {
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
  if (pos < key->values.size() &&
      collation_->Equal(key->values[pos].name, name)) {
    key->values.erase(key->values.begin() + pos);
  }
}

void Hive::AddLoadedKey(std::unique_ptr<HiveKey> key, std::int64_t parentId) {
  const std::int64_t id = key->id;
  if (ascending_ && !pendingKeys_.empty() && id <= pendingKeys_.back().id) {
    ascending_ = false;
    IndexPendingKeys();
  }
  if (!ascending_ && !pendingIndex_.emplace(id, pendingKeys_.size()).second &&
      repeatedKey_.empty()) {
    repeatedKey_ = "two keys have the number " + std::to_string(id);
  }
  HiveKey* node = key.get();
  pendingKeys_.push_back(PendingKey{std::move(key), node, id, parentId});
}

// The keys so far, whose ids ascended and so are distinct, indexed by id.
void Hive::IndexPendingKeys() {
  pendingIndex_.reserve(pendingKeys_.size() + 1);
  for (std::size_t i = 0; i < pendingKeys_.size(); ++i)
    pendingIndex_.emplace(pendingKeys_[i].id, i);
}

std::size_t Hive::PendingPlace(std::int64_t id) const {
  if (!ascending_) {
    const auto it = pendingIndex_.find(id);
    return it != pendingIndex_.end() ? it->second : kNotLoaded;
  }
  const auto it =
      std::lower_bound(pendingKeys_.begin(), pendingKeys_.end(), id,
                       [](const PendingKey& key, std::int64_t wanted) {
                         return key.id < wanted;
                       });
  return it != pendingKeys_.end() && it->id == id
             ? static_cast<std::size_t>(it - pendingKeys_.begin())
             : kNotLoaded;
}

// Values mostly come key by key: a run of one key's values is gathered in
// run_ and joins its key's list in one piece, which is then sized once.
void Hive::AddLoadedValue(std::int64_t keyId, std::int64_t valueId,
                          std::string_view name, std::uint32_t type,
                          std::string_view data) {
  if (runKey_ == nullptr || keyId != runKey_->id) {
    EndValueRun();
    const std::size_t place = PendingPlace(keyId);
    if (place == kNotLoaded) {
      if (orphanValue_.empty()) {
        orphanValue_ = "value " + std::to_string(valueId) + " belongs to key " +
                       std::to_string(keyId) + ", which does not exist";
      }
      return;
    }
    runKey_ = pendingKeys_[place].node;
  }
  HiveValue& value = run_.emplace_back();
  value.id = valueId;
  value.name.assign(name);
  value.type = type;
  value.data = HiveBytes::Borrowing(loadedData_.Keep(data));
}

void Hive::EndValueRun() {
  if (runKey_ == nullptr) return;
  runKey_->values.insert(runKey_->values.end(),
                         std::make_move_iterator(run_.begin()),
                         std::make_move_iterator(run_.end()));
  run_.clear();
  runKey_ = nullptr;
}

bool Hive::FindPendingParents(std::string* problem) {
  for (PendingKey& pending : pendingKeys_) {
    if (pending.parentId == 0) {
      pending.parent = kNoParent;
      continue;
    }
    const std::size_t place = PendingPlace(pending.parentId);
    if (place == kNotLoaded) {
      *problem = "key " + std::to_string(pending.id) + " names parent key " +
                 std::to_string(pending.parentId) + ", which does not exist";
      return false;
    }
    pending.parent = place;
    ++pendingKeys_[pending.parent].subKeys;
  }
  return true;
}

// Walks up from every key until a root or a key already known to reach
// one; meeting a key of the same walk again means a cycle of parents. Each
// key is walked through once.
bool Hive::EveryKeyReachesARoot(std::string* problem) const {
  enum State : unsigned char { kUnknown, kOnThisWalk, kReachesARoot };
  std::vector<State> state(pendingKeys_.size(), kUnknown);
  std::vector<std::size_t> walk;
  for (std::size_t start = 0; start < pendingKeys_.size(); ++start) {
    std::size_t at = start;
    walk.clear();
    while (state[at] == kUnknown) {
      state[at] = kOnThisWalk;
      walk.push_back(at);
      if (pendingKeys_[at].parent == kNoParent) break;
      at = pendingKeys_[at].parent;
    }
    if (state[at] == kOnThisWalk && pendingKeys_[at].parent != kNoParent) {
      *problem = "key " + std::to_string(pendingKeys_[at].node->id) +
                 " is its own ancestor";
      return false;
    }
    for (std::size_t i : walk) state[i] = kReachesARoot;
  }
  return true;
}

// Every key to its parent's list, each list sized for what it gets.
void Hive::AttachPendingKeys() {
  byId_.reserve(pendingKeys_.size());
  for (PendingKey& pending : pendingKeys_) {
    byId_.emplace(pending.node->id, pending.node);
    pending.node->subKeys.reserve(pending.subKeys);
  }
  for (PendingKey& pending : pendingKeys_) {
    if (pending.parent == kNoParent) {
      roots_.push_back(std::move(pending.key));
      continue;
    }
    HiveKey* parent = pendingKeys_[pending.parent].node;
    pending.node->parent = parent;
    parent->subKeys.push_back(std::move(pending.key));
  }
}

// Every list in collation order, and no name twice in one.
bool Hive::OrderPendingLists(std::string* problem) const {
  for (const PendingKey& pending : pendingKeys_) {
    HiveKey& key = *pending.node;
    std::sort(key.subKeys.begin(), key.subKeys.end(),
              [this](const std::unique_ptr<HiveKey>& a,
                     const std::unique_ptr<HiveKey>& b) {
                return collation_->Compare(a->name, b->name) < 0;
              });
    std::sort(key.values.begin(), key.values.end(),
              [this](const HiveValue& a, const HiveValue& b) {
                return collation_->Compare(a.name, b.name) < 0;
              });
    if (!NamesAreDistinct(key, problem)) return false;
  }
  return true;
}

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
  EndValueRun();
  if (!repeatedKey_.empty()) {
    *problem = repeatedKey_;
    return false;
  }
  if (!FindPendingParents(problem) || !EveryKeyReachesARoot(problem))
    return false;
  if (!orphanValue_.empty()) {
    *problem = orphanValue_;
    return false;
  }
  // The rows make a tree: every key now gets its owner.
  AttachPendingKeys();
  const bool distinct = OrderPendingLists(problem);
  // The loading lists' room is given back: the hive lives on.
  pendingKeys_ = std::vector<PendingKey>();
  pendingIndex_ = std::unordered_map<std::int64_t, std::size_t>();
  run_ = std::vector<HiveValue>();
  return distinct;
}

bool Hive::IsWithin(const HiveKey* key, const HiveKey* ancestor) {
  for (; key != nullptr; key = key->parent) {
    if (key == ancestor) return true;
  }
  return false;
}

}  // namespace tavrin::platform
