// Opening the registry file: its folders made when it is new, the file read
// through and checked before anything is written to it, then the schema of
// a new file, the write-ahead log and the statements kept for its life.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

#include "platform/posix/sqlite_integrity_check.h"
#include "platform/posix/sqlite_registry_file.h"

namespace tavrin::platform {

namespace {

constexpr std::int64_t kFormatVersion = 1;

// Makes the folders above a file that does not exist yet.
bool MakeParentFolders(const std::string& path) {
  for (std::size_t pos = path.find('/', 1); pos != std::string::npos;
       pos = path.find('/', pos + 1)) {
    const std::string folder = path.substr(0, pos);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

RegistryFile::RegistryFile(std::string path, const NameCollation& collation,
                           HiveReloadListener& listener)
    : path_(std::move(path)),
      collation_(collation),
      listener_(listener),
      inMemory_(path_ == ":memory:") {}

bool RegistryFile::Fail(std::string* error, const std::string& what) const {
  *error = "registry file '" + path_ + "' " + what;
  return false;
}

// Nothing is written to a file that already holds a database until it has
// been read through and found to be a sound registry of ours: only then is
// it switched to the write-ahead log. A refused file keeps every byte: the
// log files that reading made beside it go when the connection closes, and
// a log that was there already stays as it was.
bool RegistryFile::Open(std::string* error) {
  struct stat info {};
  if (!inMemory_ && stat(path_.c_str(), &info) != 0 &&
      !MakeParentFolders(path_)) {
    return Fail(error,
                std::string("cannot be created: ") + std::strerror(errno));
  }
  // A log left beside the file holds commits that are the file's own: a
  // refused file is closed without moving them into it.
  const bool hadLog = !inMemory_ && stat((path_ + "-wal").c_str(), &info) == 0;
  // The service is not shared between threads, so the connection needs no
  // lock of its own around every call.
  if (db_.Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                          SQLITE_OPEN_NOMUTEX) != SQLITE_OK) {
    return Fail(error, std::string("cannot be opened: ") + db_.Message());
  }
  sqlite3_extended_result_codes(db_.Get(), 1);
  busy_.Attach(db_.Get());
  if (Start(error)) return true;
  if (hadLog)
    sqlite3_db_config(db_.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return false;
}

// Reads the file through, and only then makes it ready for writing. The
// integrity check runs meanwhile; what it finds comes first, before what
// reading the tree of a damaged file found.
bool RegistryFile::Start(std::string* error) {
  if (sqlite3_db_readonly(db_.Get(), "main") == 1)
    return Fail(error, "cannot be written");
  bool empty = false;
  {
    // A private in-memory database is new: there is nothing to check.
    std::unique_ptr<ConcurrentIntegrityCheck> check;
    if (!inMemory_) check = std::make_unique<ConcurrentIntegrityCheck>(path_);
    check_ = check.get();
    const bool read =
        Inspect(&empty, error) && (empty || LoadBeforeWriting(error));
    check_ = nullptr;
    std::string damage;
    if (check && !check->Passed(&damage)) return Fail(error, damage);
    if (!read) return false;
  }
  if (!UseWriteAheadLog() ||
      db_.Execute("PRAGMA synchronous = NORMAL") != SQLITE_OK) {
    return Fail(error,
                std::string("cannot be opened for writing: ") + db_.Message());
  }
  if (empty) {
    if (!CreateSchema(error)) return false;
    if (!PrepareStatements())
      return Fail(error, std::string("cannot be used: ") + db_.Message());
  }
  // The first read in the log's mode, which the change probe needs; it
  // reloads only what another connection changed meanwhile.
  std::string problem;
  if (!begin_.Run() || SyncInTransaction(&problem) != kRegSuccess ||
      !commit_.Run()) {
    return Fail(error, problem.empty()
                           ? std::string("cannot be read: ") + db_.Message()
                           : problem);
  }
  if (!inMemory_) probe_.Attach(db_.Get());
  return true;
}

// Reads, and only reads: refuses a file that holds a database of another
// kind. *empty when it holds no database yet (a new or empty file), which
// then gets the schema.
bool RegistryFile::Inspect(bool* empty, std::string* error) {
  // Any table, index, view or trigger is somebody's database.
  int objects = 0;
  bool ours = false;
  {
    SqliteStatement list;
    if (list.Prepare(db_.Get(), "SELECT type, name FROM sqlite_master") !=
        SQLITE_OK) {
      return Fail(
          error, std::string("cannot be read as a registry: ") + db_.Message());
    }
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW) {
      ++objects;
      ours = ours ||
             (list.Bytes(0) == "table" && list.Bytes(1) == "registry_meta");
    }
    if (rc != SQLITE_DONE) {
      return Fail(
          error, std::string("cannot be read as a registry: ") + db_.Message());
    }
  }
  *empty = objects == 0;
  if (*empty) return true;
  if (!ours) return Fail(error, "holds a database of another kind");
  SqliteStatement format;
  if (format.Prepare(db_.Get(),
                     "SELECT value FROM registry_meta WHERE name = 'format'") !=
          SQLITE_OK ||
      format.Step() != SQLITE_ROW || format.Int(0) != kFormatVersion) {
    return Fail(error, "has a format this program does not know");
  }
  return true;
}

// The whole tree of a registry file read once before anything is written
// to it, so that a damaged tree refuses the file.
bool RegistryFile::LoadBeforeWriting(std::string* error) {
  if (!PrepareStatements()) {
    return Fail(error,
                std::string("holds registry tables of another layout: ") +
                    db_.Message());
  }
  std::string problem;
  const bool loaded =
      begin_.Run() && SyncInTransaction(&problem) == kRegSuccess;
  if (!commit_.Run()) rollback_.Run();
  if (!loaded) {
    return Fail(error, problem.empty()
                           ? std::string("cannot be read: ") + db_.Message()
                           : problem);
  }
  return true;
}

// Switching to WAL needs the file to itself and, unlike other statements,
// does not wait for it through the busy handler (it answers busy, or the
// mode it could not leave); another process opening the same new file at
// the same moment is waited for here, for as long as a lock is.
bool RegistryFile::UseWriteAheadLog() {
  const auto deadline = std::chrono::steady_clock::now() + BusyWait::kBound;
  for (;;) {
    SqliteStatement mode;
    if (mode.Prepare(db_.Get(), "PRAGMA journal_mode = WAL") != SQLITE_OK)
      return false;
    const int rc = mode.Step();
    if (rc == SQLITE_ROW) {
      const std::string now = mode.Bytes(0);
      if (now == "wal" || (inMemory_ && now == "memory")) return true;
    } else if ((rc & 0xFF) != SQLITE_BUSY) {
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool RegistryFile::CreateSchema(std::string* error) {
  // Another process may be creating it at the same moment: the write lock
  // orders the two, and the second finds the tables there.
  static const char* const kSchema =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS registry_meta("
      "  name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS registry_keys("
      "  id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
      "  name BLOB NOT NULL, class BLOB NOT NULL,"
      "  name_stamp INTEGER NOT NULL, value_stamp INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS registry_values("
      "  id INTEGER PRIMARY KEY AUTOINCREMENT, key INTEGER NOT NULL,"
      "  name BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL);"
      "CREATE INDEX IF NOT EXISTS registry_values_by_key ON "
      "registry_values(key);"
      "INSERT OR IGNORE INTO registry_meta VALUES('format', 1), ('seq', 0);"
      "INSERT OR IGNORE INTO registry_keys VALUES"
      "  (1, 0, CAST('HKEY_CURRENT_USER' AS BLOB), x'', 0, 0),"
      "  (2, 0, CAST('HKEY_LOCAL_MACHINE' AS BLOB), x'', 0, 0);"
      "COMMIT;";
  if (db_.Execute(kSchema) != SQLITE_OK) {
    const std::string message = db_.Message();
    db_.Execute("ROLLBACK");
    return Fail(error, "cannot be initialised: " + message);
  }
  return true;
}

bool RegistryFile::PrepareStatements() {
  sqlite3* db = db_.Get();
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&begin_, "BEGIN"},
      {&beginWrite_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&savepoint_, "SAVEPOINT write"},
      {&release_, "RELEASE write"},
      {&rollbackTo_, "ROLLBACK TO write"},
      {&dataVersion_q_, "PRAGMA data_version"},
      {&loadSeq_, "SELECT value FROM registry_meta WHERE name = 'seq'"},
      {&storeSeq_, "UPDATE registry_meta SET value = ?1 WHERE name = 'seq'"},
      {&insertKey_,
       "INSERT INTO registry_keys(parent, name, class, name_stamp, value_stamp)"
       " VALUES(?1, ?2, ?3, ?4, 0)"},
      {&setClass_, "UPDATE registry_keys SET class = ?2 WHERE id = ?1"},
      {&stampName_, "UPDATE registry_keys SET name_stamp = ?2 WHERE id = ?1"},
      {&stampValue_, "UPDATE registry_keys SET value_stamp = ?2 WHERE id = ?1"},
      {&deleteKey_, "DELETE FROM registry_keys WHERE id = ?1"},
      {&deleteKeyValues_, "DELETE FROM registry_values WHERE key = ?1"},
      {&insertValue_,
       "INSERT INTO registry_values(key, name, type, data) VALUES(?1, ?2, ?3, "
       "?4)"},
      {&updateValue_,
       "UPDATE registry_values SET type = ?2, data = ?3 WHERE id = ?1"},
      {&deleteValue_, "DELETE FROM registry_values WHERE id = ?1"},
  };
  for (const auto& [statement, sql] : statements) {
    if (statement->Prepare(db, sql) != SQLITE_OK) return false;
  }
  return loadKeys_.Prepare(db, "tavrin_load_key", 6,
                           "id, parent, name, class, name_stamp, value_stamp",
                           "registry_keys") == SQLITE_OK &&
         loadValues_.Prepare(db, "tavrin_load_value", 5,
                             "id, key, name, type, data",
                             "registry_values") == SQLITE_OK;
}

}  // namespace tavrin::platform
