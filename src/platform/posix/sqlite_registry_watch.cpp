// The stand-in's change watch: the events a watch signals, the requests
// that arm it, and the changes that fire it, whether made through this
// connection or found in the stamps of the keys after a reload.
#include <algorithm>
#include <memory>

#include "platform/posix/sqlite_registry_service.h"

namespace tavrin::platform {

// Keeps one-shot watches: NotifyChange queues events on a key's handle, and Fire signals them and
// empties the queue, so a watch stays silent until it is requested again. Touch fires for changes
// committed through this connection, while HiveReloaded compares key stamps with the number noted
// at arming. The handle stays in watchers_ after firing, with an empty queue marking it idle.
// PollChangeEvent consumes the signal.
void SqliteRegistry::Fire(KeyHandle& handle) {
  for (RegEvent event : handle.pending) {
    const auto it = events_.find(event);
    if (it != events_.end()) it->second->signalled = true;
  }
  handle.pending.clear();
}

void SqliteRegistry::Touch(const HiveKey* changed, std::uint32_t change) {
  for (KeyHandle* watcher : watchers_) {
    // Idle watches have nothing to signal. A filter of 0x1 against a change of 0x4 gives 0 and is
    // skipped as well.
    if (watcher->pending.empty() || (watcher->filter & change) == 0) continue;
    // The handle holds an id, not a node pointer, so it can be looked up again after a reload.
    const HiveKey* watched = hive().Find(watcher->keyId);
    if (watched == nullptr) continue;
    if (watched == changed ||
        (watcher->subtree && Hive::IsWithin(changed, watched))) {
      Fire(*watcher);
    }
  }
}

bool SqliteRegistry::ChangedSince(const HiveKey& key, bool subtree,
                                  std::uint32_t filter, std::int64_t seq) {
  // Strictly greater: for a watch armed at 7, a stamp of 7 was already there and 8 is news.
  if (((filter & kNotifyChangeName) && key.nameStamp > seq) ||
      ((filter & kNotifyChangeLastSet) && key.valueStamp > seq)) {
    return true;
  }
  if (subtree) {
    for (const auto& sub : key.subKeys) {
      if (ChangedSince(*sub, true, filter, seq)) return true;
    }
  }
  return false;
}

// The commits of another connection are seen together, not one by one. A
// watched key that is gone had its sub-keys deleted before it (only a leaf
// can be): a change of its names that the system would have signalled while
// the key was still there. A key that went as a leaf signals nothing, as on
// the system.
bool SqliteRegistry::LostWithSubKeys(const KeyHandle& watcher,
                                     const Hive* previous) {
  if (previous == nullptr || (watcher.filter & kNotifyChangeName) == 0) {
    return false;
  }
  const HiveKey* before = previous->Find(watcher.keyId);
  return before != nullptr && !before->subKeys.empty();
}

void SqliteRegistry::HiveReloaded(const Hive* previous) {
  for (KeyHandle* watcher : watchers_) {
    if (watcher->pending.empty()) continue;
    const HiveKey* watched = hive().Find(watcher->keyId);
    if (watched != nullptr ? ChangedSince(*watched, watcher->subtree,
                                          watcher->filter, watcher->armedSeq)
                           : LostWithSubKeys(*watcher, previous)) {
      Fire(*watcher);
    }
  }
}

RegEvent SqliteRegistry::CreateChangeEvent() {
  auto event = std::make_unique<ChangeEvent>();
  // The object's address serves as the handle. It must be taken before the move, and it stays
  // valid when the map grows because the map holds only the pointer.
  const RegEvent id = reinterpret_cast<RegEvent>(event.get());
  events_.emplace(id, std::move(event));
  return id;
}

bool SqliteRegistry::PollChangeEvent(RegEvent event) {
  // Another connection's change is seen only once the hive catches up.
  file_.Sync();
  const auto it = events_.find(event);
  if (it == events_.end() || !it->second->signalled) return false;
  // One signal answers one poll; the next returns false until a watch fires again.
  it->second->signalled = false;
  return true;
}

void SqliteRegistry::CloseChangeEvent(RegEvent event) {
  if (events_.erase(event) == 0) return;
  for (KeyHandle* watcher : watchers_) {
    auto& pending = watcher->pending;
    // A queued id must not outlive its event: a later event could be allocated at the same address
    // and be signalled by the old watch.
    pending.erase(std::remove(pending.begin(), pending.end(), event),
                  pending.end());
  }
}

RegStatus SqliteRegistry::NotifyChange(RegKey key, bool subtree,
                                       std::uint32_t filter, RegEvent event) {
  RegStatus status = file_.Sync();
  KeyHandle* handle = nullptr;
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeyNotify, &handle, &node);
  if (status != kRegSuccess) return status;
  const auto it = events_.find(event);
  // Checked before the watch is set up, so an unknown event cannot fix the handle's subtree flag
  // and filter.
  if (it == events_.end()) return kRegInvalidHandle;
  // Any filter is taken; bits that name no kind of change match nothing.
  if (!handle->watching) {
    handle->watching = true;
    handle->subtree = subtree;
    handle->filter = filter;
    watchers_.push_back(handle);
  }
  // An event added to a watch already armed at 7 leaves the base at 7, even if the file has since
  // reached 9.
  if (handle->pending.empty()) handle->armedSeq = file_.seq();
  // Clears a leftover signal, so the next successful poll reports a change made after this
  // request.
  it->second->signalled = false;
  if (std::find(handle->pending.begin(), handle->pending.end(), event) ==
      handle->pending.end()) {
    handle->pending.push_back(event);
  }
  return kRegSuccess;
}

}  // namespace tavrin::platform
