// A watch for changes anywhere below a registry key (names and values),
// polled at the caller's pace, that follows its key by path: a key deleted
// and made again, by this process or another, is watched again as the new
// key. The registry itself follows neither: a key's own notification says
// nothing of its deletion, and a deleted key's handle is never signalled
// again.
//
// So the watch makes two requests, each with an auto-reset event of its own
// (arming one cannot then reset a signal of the other): one on the key's
// whole tree, and one on the sub-key names of the key's nearest existing
// parent, which tells when the key goes or comes. A watch on a key that does
// not exist, or that cannot be opened, fires when the key is made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "registry/registry_access.h"

namespace tavrin::registry {

class ChangeWatch {
 public:
  // keyPath is below HKEY_CURRENT_USER; both requests are made at once.
  explicit ChangeWatch(const std::string& keyPath);
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  // True once per signal of either request since the last Rearm.
  bool Poll();
  // Makes anew the requests that were signalled, and the key's own when its
  // key has gone, opening the keys by path. Made before the caller reads
  // what changed, so that a change made meanwhile signals again.
  void Rearm();

 private:
  // One notification request: the key it stands on and its event. Spent
  // until it is made, and again once it has been signalled.
  class Request {
   public:
    Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request();

    // True once after a signal of the pending request, which is then spent.
    bool Poll();
    bool Spent() const { return spent_; }
    // Whether there is no key under the request, or its key was deleted.
    bool Lost() const;
    // Closes the key held (the signal that closing gives is no change and
    // is taken away), then requests a notification on key; the request
    // stays spent when key is null or the registry refuses it.
    void Make(RegistryKey key, bool subtree, std::uint32_t filter);

   private:
    RegistryKey key_;
    platform::RegEvent event_ = nullptr;
    bool spent_ = true;
  };

  void MakeParentRequest();

  std::string keyPath_;
  Request parent_;  // the nearest existing parent's sub-key names
  Request tree_;    // the key and everything below it
};

}  // namespace tavrin::registry
