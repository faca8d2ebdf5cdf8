// A write transaction on the registry file and the row writes made in it.
#include "platform/posix/sqlite_registry_file.h"

namespace tavrin::platform {

// Inside a transaction the write lock is held and the hive is current, so a
// write is a savepoint of its own.
RegistryFile::WriteScope::WriteScope(RegistryFile& file) : file_(file) {
  if (file_.inTransaction_) {
    ok_ = open_ = file_.savepoint_.Run();
    return;
  }
  open_ = file_.beginWrite_.Run();
  ok_ = open_ && file_.SyncInTransaction() == kRegSuccess;
}

RegistryFile::WriteScope::~WriteScope() {
  if (!open_) return;
  if (file_.inTransaction_) {
    file_.rollbackTo_.Run();
    file_.release_.Run();
  } else {
    file_.rollback_.Run();
  }
}

// *id is set only on success, and is read straight after the insert, before another insert on the
// connection can replace it.
bool RegistryFile::WriteScope::InsertKey(std::int64_t parentId,
                                         std::string_view name,
                                         std::string_view keyClass,
                                         std::int64_t* id) {
  // A new key's own sub-key list has not changed yet: its making shows in
  // its parent's stamp.
  const std::int64_t noNameStamp = 0;
  if (!file_.insertKey_.Bind(1, parentId)
           .Bind(2, name)
           .Bind(3, keyClass)
           .Bind(4, noNameStamp)
           .Run()) {
    return false;
  }
  *id = sqlite3_last_insert_rowid(file_.db_.Get());
  return true;
}

bool RegistryFile::WriteScope::SetClass(std::int64_t keyId,
                                        std::string_view keyClass) {
  return file_.setClass_.Bind(1, keyId).Bind(2, keyClass).Run();
}

bool RegistryFile::WriteScope::DeleteKey(std::int64_t keyId) {
  // If the second statement fails, the values already deleted come back only through the rollback.
  return file_.deleteKeyValues_.Bind(1, keyId).Run() &&
         file_.deleteKey_.Bind(1, keyId).Run();
}

bool RegistryFile::WriteScope::InsertValue(std::int64_t keyId,
                                           std::string_view name,
                                           std::uint32_t type,
                                           std::string_view data,
                                           std::int64_t* id) {
  if (!file_.insertValue_.Bind(1, keyId)
           .Bind(2, name)
           .Bind(3, type)
           .Bind(4, data)
           .Run()) {
    return false;
  }
  *id = sqlite3_last_insert_rowid(file_.db_.Get());
  return true;
}

bool RegistryFile::WriteScope::UpdateValue(std::int64_t valueId,
                                           std::uint32_t type,
                                           std::string_view data) {
  return file_.updateValue_.Bind(1, valueId).Bind(2, type).Bind(3, data).Run();
}

// True means the statement ran, not that a row matched, so the id should come from a lookup made
// inside this scope.
bool RegistryFile::WriteScope::DeleteValue(std::int64_t valueId) {
  return file_.deleteValue_.Bind(1, valueId).Run();
}

bool RegistryFile::WriteScope::StampNames(std::int64_t keyId) {
  return file_.stampName_.Bind(1, keyId).Bind(2, Stamp()).Run();
}

// Marks a value change, which ChangedSince tests under kNotifyChangeLastSet; StampNames does the
// same for kNotifyChangeName.
bool RegistryFile::WriteScope::StampValues(std::int64_t keyId) {
  return file_.stampValue_.Bind(1, keyId).Bind(2, Stamp()).Run();
}

bool RegistryFile::WriteScope::Commit() {
  SqliteStatement& end = file_.inTransaction_ ? file_.release_ : file_.commit_;
  if (!file_.storeSeq_.Bind(1, Stamp()).Run() || !end.Run()) return false;
  open_ = false;
  ++file_.seq_;
  return true;
}

bool RegistryFile::BeginTransaction() {
  if (inTransaction_ || !beginWrite_.Run()) return false;
  if (SyncInTransaction() != kRegSuccess) {
    rollback_.Run();
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool RegistryFile::EndTransaction(bool commit) {
  if (!inTransaction_) return false;
  inTransaction_ = false;
  if (commit && commit_.Run()) return true;
  rollback_.Run();
  Reload();
  return !commit;
}

}  // namespace tavrin::platform
