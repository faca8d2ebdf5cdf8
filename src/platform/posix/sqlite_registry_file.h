// The registry stand-in's file: the SQLite database that keeps the hive, and
// the hive as last read from it. Opening reads a file through before
// anything is written to it and refuses one that is not a sound registry of
// ours; every change is one committed transaction; a commit made by another
// connection is noticed (sqlite_wal_probe, then PRAGMA data_version) and
// the hive is read again from one snapshot before the next access.
//
// What the keys and values mean, and the handles and watches over them,
// belong to the service above (sqlite_registry_service.h); it hears of
// every reload through the listener, since another connection's changes
// may concern its watches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/registry_hive.h"
#include "platform/posix/registry_names.h"
#include "platform/posix/sqlite_busy_wait.h"
#include "platform/posix/sqlite_integrity_check.h"
#include "platform/posix/sqlite_row_feed.h"
#include "platform/posix/sqlite_statement.h"
#include "platform/posix/sqlite_wal_probe.h"
#include "platform/registry.h"

namespace tavrin::platform {

// The ids of the two predefined roots in every registry file.
constexpr std::int64_t kCurrentUserId = 1;
constexpr std::int64_t kLocalMachineId = 2;

class HiveReloadListener {
 public:
  virtual ~HiveReloadListener() = default;
  // The hive was read again because another connection committed;
  // previous is the hive as it was before (null at the first read).
  virtual void HiveReloaded(const Hive* previous) = 0;
};

class RegistryFile {
 public:
  // path ":memory:" is a private in-memory database. The listener must
  // outlive the file.
  RegistryFile(std::string path, const NameCollation& collation,
               HiveReloadListener& listener);
  RegistryFile(const RegistryFile&) = delete;
  RegistryFile& operator=(const RegistryFile&) = delete;

  // False, with *error saying why and naming the file, when the file cannot
  // be made, read or written, or is not a sound registry file of ours; such
  // a file is left as it was.
  bool Open(std::string* error);

  // Brings the hive up to date with other connections' commits.
  RegStatus Sync();

  // One transaction around the writes until EndTransaction: each WriteScope
  // in it is a savepoint, so a write that fails undoes itself alone;
  // committing keeps them all, and rolling back (or a failed commit) drops
  // them all and reads the hive again from the file. See
  // RegistryService::BeginTransaction.
  bool BeginTransaction();
  bool EndTransaction(bool commit);

  // REQUIRES: Open succeeded.
  Hive& hive() const { return *hive_; }
  // The number of the last committed write.
  std::int64_t seq() const { return seq_; }

  // A write transaction: BEGIN IMMEDIATE, then the hive brought up to date
  // under the write lock. Rolled back unless committed. The row writes
  // change the file only; the caller changes the hive to match once the
  // commit succeeded.
  class WriteScope {
   public:
    explicit WriteScope(RegistryFile& file);
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    ~WriteScope();
    bool ok() const { return ok_; }
    // The number the changes of this transaction carry.
    std::int64_t Stamp() const { return file_.seq_ + 1; }

    // Each is false when the file refuses the write. *id is the new row's.
    bool InsertKey(std::int64_t parentId, std::string_view name,
                   std::string_view keyClass, std::int64_t* id);
    bool SetClass(std::int64_t keyId, std::string_view keyClass);
    // A key and its values.
    bool DeleteKey(std::int64_t keyId);
    bool InsertValue(std::int64_t keyId, std::string_view name,
                     std::uint32_t type, std::string_view data,
                     std::int64_t* id);
    bool UpdateValue(std::int64_t valueId, std::uint32_t type,
                     std::string_view data);
    bool DeleteValue(std::int64_t valueId);
    // Marks the key's sub-key list or its values as changed by this write.
    bool StampNames(std::int64_t keyId);
    bool StampValues(std::int64_t keyId);

    // Stores the write's number and commits; seq() is then Stamp().
    bool Commit();

   private:
    RegistryFile& file_;
    bool ok_ = false;
    bool open_ = false;
  };

 private:
  bool Fail(std::string* error, const std::string& what) const;
  bool Start(std::string* error);
  bool Inspect(bool* empty, std::string* error);
  bool LoadBeforeWriting(std::string* error);
  bool UseWriteAheadLog();
  bool CreateSchema(std::string* error);
  bool PrepareStatements();
  bool Load(std::unique_ptr<Hive>* hive, std::int64_t* seq,
            std::string* problem);
  // problem, when given, says why the hive could not be brought up to date.
  RegStatus SyncInTransaction(std::string* problem = nullptr);
  // The hive as the file holds it, after a rollback left it ahead.
  void Reload();

  std::string path_;
  const NameCollation& collation_;
  HiveReloadListener& listener_;
  const bool inMemory_;
  BusyWait busy_;  // before db_, which it must outlive
  SqliteConnection db_;
  WalChangeProbe probe_;
  std::int64_t dataVersion_ = -1;
  std::int64_t seq_ = 0;
  std::unique_ptr<Hive> hive_;
  bool inTransaction_ = false;
  // While opening: the integrity check running beside the first read, which
  // stops reading a file it found damaged (whose rows could be endless).
  const ConcurrentIntegrityCheck* check_ = nullptr;

  SqliteStatement begin_, beginWrite_, commit_, rollback_, dataVersion_q_;
  SqliteStatement savepoint_, release_, rollbackTo_;
  SqliteStatement loadSeq_, storeSeq_;
  RowFeed loadKeys_, loadValues_;
  SqliteStatement insertKey_, setClass_, stampName_, stampValue_, deleteKey_,
      deleteKeyValues_;
  SqliteStatement insertValue_, updateValue_, deleteValue_;
};

}  // namespace tavrin::platform
