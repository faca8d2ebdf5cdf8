// The change watch over the platform registry service.
#include "registry/change_watch.h"

#include <utility>

namespace tavrin::registry {

namespace {

using platform::Registry;

constexpr std::uint32_t kAllChanges =
    platform::kNotifyChangeName | platform::kNotifyChangeLastSet;
// The key's own rights for its request; querying it tells whether the key
// was deleted.
constexpr std::uint32_t kWatchRights =
    platform::kKeyQueryValue | platform::kKeyNotify;

// The path above the last "\", empty (HKEY_CURRENT_USER itself) when none.
std::string ParentPath(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// --- Request ----------------------------------------------------------------

ChangeWatch::Request::Request() : event_(Registry().CreateChangeEvent()) {}

ChangeWatch::Request::~Request() {
  key_ = RegistryKey();
  if (event_ != nullptr) Registry().CloseChangeEvent(event_);
}

bool ChangeWatch::Request::Poll() {
  if (spent_ || event_ == nullptr || !Registry().PollChangeEvent(event_)) {
    return false;
  }
  spent_ = true;
  return true;
}

bool ChangeWatch::Request::Lost() const {
  platform::RegKeyInfo info;
  return !key_ || Registry().QueryInfoKey(key_.Handle(), &info) ==
                      platform::kRegKeyDeleted;
}

void ChangeWatch::Request::Make(RegistryKey key, bool subtree,
                                std::uint32_t filter) {
  key_ = std::move(key);
  spent_ = true;
  if (event_ == nullptr) return;
  Registry().PollChangeEvent(event_);
  spent_ = !key_ || Registry().NotifyChange(key_.Handle(), subtree, filter,
                                            event_) != platform::kRegSuccess;
}

// --- ChangeWatch ------------------------------------------------------------

ChangeWatch::ChangeWatch(const std::string& keyPath) : keyPath_(keyPath) {
  Rearm();
}

bool ChangeWatch::Poll() {
  const bool parent = parent_.Poll();
  const bool tree = tree_.Poll();
  return parent || tree;
}

// The parent's request comes first: the key made or deleted before its own
// request is made is then told by the parent's.
void ChangeWatch::Rearm() {
  if (parent_.Spent()) MakeParentRequest();
  if (tree_.Spent() || tree_.Lost()) {
    tree_.Make(RegistryKey(platform::CurrentUserKey(), keyPath_, kWatchRights),
               true, kAllChanges);
  }
}

// The key's parent tells of the key by its own sub-key names. When the
// parent is missing too, the nearest existing key above it is watched with
// everything below it, so that a parent made after the look is still seen.
void ChangeWatch::MakeParentRequest() {
  const std::string parent = ParentPath(keyPath_);
  for (std::string path = parent;; path = ParentPath(path)) {
    RegistryKey key(platform::CurrentUserKey(), path, platform::kKeyNotify);
    if (key || path.empty()) {
      parent_.Make(std::move(key), path != parent, platform::kNotifyChangeName);
      return;
    }
  }
}

}  // namespace tavrin::registry
