// The registry stand-in's service: the registry calls over the hive of its
// file (sqlite_registry_file.h), with the handles they hand out and the
// change watches made on them. The calls are spread by concept: keys and
// handles (sqlite_registry_keys.cpp), values (sqlite_registry_values.cpp)
// and the change watch (sqlite_registry_watch.cpp).
//
// A call on a key first brings the hive up to date; a write checks again
// under the file's write lock, writes the rows, and changes the hive and
// signals the watches only once the commit succeeded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/registry_hive.h"
#include "platform/posix/registry_names.h"
#include "platform/posix/sqlite_registry_file.h"
#include "platform/registry.h"

namespace tavrin::platform {

struct ChangeEvent {
  bool signalled = false;
};

// An open key. The change watch belongs to the handle: its subtree flag and
// filter are fixed by the first request, every request adds an event to be
// signalled (and resets it), and a change signals them all and empties the
// list.
struct KeyHandle {
  std::int64_t keyId = 0;
  // The key as last found, while the hive's stamp is still nodeStamp.
  HiveKey* node = nullptr;
  std::uint64_t nodeStamp = 0;
  std::uint32_t rights = 0;
  bool watching = false;
  bool subtree = false;
  std::uint32_t filter = 0;
  std::int64_t armedSeq = 0;
  std::vector<RegEvent> pending;
};

class SqliteRegistry final : public RegistryService, HiveReloadListener {
 public:
  SqliteRegistry(std::string path, const NameCollation& collation);

  // See RegistryFile::Open.
  bool Open(std::string* error) { return file_.Open(error); }

  RegStatus OpenKey(RegKey parent, const char* subKey, std::uint32_t access,
                    RegKey* out) override;
  RegStatus CreateKey(RegKey parent, const char* subKey, const char* keyClass,
                      std::uint32_t access, RegKey* out) override;
  RegStatus CloseKey(RegKey key) override;
  RegStatus QueryInfoKey(RegKey key, RegKeyInfo* info) override;
  RegStatus EnumKey(RegKey key, std::uint32_t index, char* name,
                    std::uint32_t* nameLen, char* keyClass,
                    std::uint32_t* classLen) override;
  RegStatus EnumValue(RegKey key, std::uint32_t index, char* name,
                      std::uint32_t* nameLen, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* dataLen) override;
  RegStatus QueryValue(RegKey key, const char* name, std::uint32_t* type,
                       std::uint8_t* data, std::uint32_t* dataLen) override;
  RegStatus SetValue(RegKey key, const char* name, std::uint32_t type,
                     const std::uint8_t* data, std::uint32_t dataLen) override;
  RegStatus DeleteValue(RegKey key, const char* name) override;
  RegStatus DeleteKey(RegKey parent, const char* subKey) override;

  RegEvent CreateChangeEvent() override;
  bool PollChangeEvent(RegEvent event) override;
  void CloseChangeEvent(RegEvent event) override;
  RegStatus NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                         RegEvent event) override;

  bool BeginTransaction() override { return file_.BeginTransaction(); }
  bool EndTransaction(bool commit) override {
    return file_.EndTransaction(commit);
  }

 private:
  using WriteScope = RegistryFile::WriteScope;

  // After a reload: what other connections changed since each watch was
  // armed shows in the stamps of the watched keys, or in a watched key
  // that is gone (see sqlite_registry_watch.cpp).
  void HiveReloaded(const Hive* previous) override;

  Hive& hive() const { return file_.hive(); }

  // The handle and key behind a RegKey; the access check comes before the
  // check for a deleted key, as on the system.
  RegStatus Resolve(RegKey key, std::uint32_t rights, KeyHandle** handle,
                    HiveKey** node);
  RegStatus Walk(HiveKey* from, std::string_view path, HiveKey** node) const;
  RegKey NewHandle(HiveKey& key, std::uint32_t rights);

  // A change made through this connection: the watches on the changed key
  // and, for those watching a subtree, on every key above it.
  void Touch(const HiveKey* changed, std::uint32_t change);
  static bool ChangedSince(const HiveKey& key, bool subtree,
                           std::uint32_t filter, std::int64_t seq);
  static bool LostWithSubKeys(const KeyHandle& watcher, const Hive* previous);
  void Fire(KeyHandle& handle);

  RegistryFile file_;

  // The predefined roots are never opened or closed; their handles carry
  // the watches made on them.
  KeyHandle currentUser_;
  KeyHandle localMachine_;
  std::unordered_map<RegKey, std::unique_ptr<KeyHandle>> handles_;
  std::vector<KeyHandle*> watchers_;
  std::unordered_map<RegEvent, std::unique_ptr<ChangeEvent>> events_;
};

}  // namespace tavrin::platform
