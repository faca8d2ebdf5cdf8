// The registry stand-in over SQLite: the hive lives in memory (registry_hive),
// every change is one committed transaction, and other connections' commits
// are picked up before the next access (sqlite_wal_probe, then PRAGMA
// data_version, then a reload). Where the system's ANSI registry calls have
// conventions of their own (name limits, buffer sizes, the class of created
// keys, what a change watch reports), this file follows them as the system
// registry shows them under Wine.
#include "platform/posix/sqlite_registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/posix/registry_hive.h"
#include "platform/posix/registry_names.h"
#include "platform/posix/sqlite_statement.h"
#include "platform/posix/sqlite_wal_probe.h"

namespace tavrin::platform {

namespace {

constexpr RegStatus kRegBadPathname = 161;
constexpr RegStatus kRegNoAccess = 998;

// A key name the system accepts is at most 256 characters; the ANSI calls
// convert a sub-key path of at most 260 characters and refuse a text that
// cannot be a counted UTF-16 string at all.
constexpr std::size_t kMaxKeyNameChars = 256;
constexpr std::size_t kMaxSubKeyPathChars = 260;
constexpr std::size_t kMaxCountedTextChars = 32766;
constexpr std::size_t kMaxValueNameChars = 16383;

constexpr std::uint32_t kRegMultiSz = 7;
constexpr std::uint32_t kGenericRead = 0x80000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;
constexpr std::uint32_t kGenericExecute = 0x20000000;
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kKeyWrite = 0x00020006;

constexpr std::int64_t kCurrentUserId = 1;
constexpr std::int64_t kLocalMachineId = 2;
constexpr std::int64_t kFormatVersion = 1;
constexpr int kBusyTimeoutMs = 10000;

bool IsStringType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// Generic rights and MAXIMUM_ALLOWED mapped to the key rights they stand for.
std::uint32_t KeyRights(std::uint32_t access) {
  std::uint32_t rights = access & 0x00FFFFFF;
  if (access & (kMaximumAllowed | kGenericAll)) rights |= kKeyAllAccess;
  if (access & kGenericRead) rights |= kKeyRead;
  if (access & kGenericWrite) rights |= kKeyWrite;
  if (access & kGenericExecute) rights |= kKeyRead;
  return rights;
}

// The sub-key text of an open, create or delete call, checked as the ANSI
// calls check it. A null text is the empty path.
RegStatus CheckSubKeyPath(const char* text, std::string_view* path) {
  *path = text != nullptr ? std::string_view(text) : std::string_view();
  if (path->size() > kMaxCountedTextChars) return kRegInvalidParameter;
  if (path->size() > kMaxSubKeyPathChars) return kRegMoreData;
  if (!path->empty() && path->front() == '\\') return kRegBadPathname;
  std::size_t run = 0;
  for (char c : *path) {
    run = (c == '\\') ? 0 : run + 1;
    if (run > kMaxKeyNameChars) return kRegInvalidParameter;
  }
  return kRegSuccess;
}

// The next non-empty component of a path; repeated and trailing separators
// are skipped. False at the end.
bool NextComponent(std::string_view* rest, std::string_view* component) {
  while (!rest->empty() && rest->front() == '\\') rest->remove_prefix(1);
  if (rest->empty()) return false;
  const std::size_t end = std::min(rest->find('\\'), rest->size());
  *component = rest->substr(0, end);
  rest->remove_prefix(end);
  return true;
}

// Copies a name and its terminator into a caller's buffer of capacity bytes
// (which must exceed the name's length).
void CopyName(std::string_view name, char* out) {
  std::memcpy(out, name.data(), name.size());
  out[name.size()] = '\0';
}

// Copies value data; a string value without its terminator gets one when
// the buffer has room for it, as the system does.
void CopyData(const HiveValue& value, std::uint8_t* out, std::uint32_t capacity) {
  std::memcpy(out, value.data.data(), value.data.size());
  if (IsStringType(value.type) && !value.data.empty() && value.data.back() != '\0' &&
      value.data.size() < capacity) {
    out[value.data.size()] = '\0';
  }
}

struct ChangeEvent {
  bool signalled = false;
};

// An open key. The change watch belongs to the handle: its subtree flag and
// filter are fixed by the first request, every request adds an event to be
// signalled (and resets it), and a change signals them all and empties the
// list.
struct KeyHandle {
  std::int64_t keyId = 0;
  std::uint32_t rights = 0;
  bool watching = false;
  bool subtree = false;
  std::uint32_t filter = 0;
  std::int64_t armedSeq = 0;
  std::vector<RegEvent> pending;
};

class SqliteRegistry final : public RegistryService {
 public:
  SqliteRegistry(std::string path, const NameCollation& collation)
      : path_(std::move(path)), collation_(collation), inMemory_(path_ == ":memory:") {
    currentUser_.keyId = kCurrentUserId;
    currentUser_.rights = kKeyAllAccess;
    localMachine_.keyId = kLocalMachineId;
    localMachine_.rights = kKeyAllAccess;
  }

  bool Open(std::string* error);

  RegStatus OpenKey(RegKey parent, const char* subKey, std::uint32_t access,
                    RegKey* out) override;
  RegStatus CreateKey(RegKey parent, const char* subKey, const char* keyClass,
                      std::uint32_t access, RegKey* out) override;
  RegStatus CloseKey(RegKey key) override;
  RegStatus QueryInfoKey(RegKey key, RegKeyInfo* info) override;
  RegStatus EnumKey(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLen,
                    char* keyClass, std::uint32_t* classLen) override;
  RegStatus EnumValue(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLen,
                      std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* dataLen) override;
  RegStatus QueryValue(RegKey key, const char* name, std::uint32_t* type, std::uint8_t* data,
                       std::uint32_t* dataLen) override;
  RegStatus SetValue(RegKey key, const char* name, std::uint32_t type, const std::uint8_t* data,
                     std::uint32_t dataLen) override;
  RegStatus DeleteValue(RegKey key, const char* name) override;
  RegStatus DeleteKey(RegKey parent, const char* subKey) override;

  RegEvent CreateChangeEvent() override;
  bool PollChangeEvent(RegEvent event) override;
  void CloseChangeEvent(RegEvent event) override;
  RegStatus NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                         RegEvent event) override;

 private:
  // A write transaction: BEGIN IMMEDIATE, then the hive brought up to date
  // under the write lock. Rolled back unless committed.
  class WriteScope {
   public:
    explicit WriteScope(SqliteRegistry& registry);
    ~WriteScope();
    bool ok() const { return ok_; }
    // The number the changes of this transaction carry.
    std::int64_t Stamp() const { return registry_.seq_ + 1; }
    bool Commit();

   private:
    SqliteRegistry& registry_;
    bool ok_ = false;
    bool open_ = false;
  };

  bool Fail(std::string* error, const std::string& what) const;
  bool Start(std::string* error);
  bool Inspect(bool* empty, std::string* error);
  bool LoadBeforeWriting(std::string* error);
  bool UseWriteAheadLog();
  bool CreateSchema(std::string* error);
  bool PrepareStatements();
  bool Load(std::unique_ptr<Hive>* hive, std::int64_t* seq,
            std::string* problem);

  RegStatus Sync();
  // problem, when given, says why the hive could not be brought up to date.
  RegStatus SyncInTransaction(std::string* problem = nullptr);

  // The handle and key behind a RegKey; the access check comes before the
  // check for a deleted key, as on the system.
  RegStatus Resolve(RegKey key, std::uint32_t rights, KeyHandle** handle, HiveKey** node);
  RegStatus Walk(HiveKey* from, std::string_view path, HiveKey** node) const;
  RegKey NewHandle(const HiveKey& key, std::uint32_t rights);

  void Touch(const HiveKey* changed, std::uint32_t change);
  void SignalExternalChanges();
  static bool ChangedSince(const HiveKey& key, bool subtree, std::uint32_t filter,
                           std::int64_t seq);
  void Fire(KeyHandle& handle);

  std::string path_;
  const NameCollation& collation_;
  const bool inMemory_;
  SqliteConnection db_;
  WalChangeProbe probe_;
  std::int64_t dataVersion_ = -1;
  std::int64_t seq_ = 0;
  std::unique_ptr<Hive> hive_;

  // The predefined roots are never opened or closed; their handles carry
  // the watches made on them.
  KeyHandle currentUser_;
  KeyHandle localMachine_;
  std::unordered_map<RegKey, std::unique_ptr<KeyHandle>> handles_;
  std::vector<KeyHandle*> watchers_;
  std::unordered_map<RegEvent, std::unique_ptr<ChangeEvent>> events_;

  SqliteStatement begin_, beginWrite_, commit_, rollback_, dataVersion_q_;
  SqliteStatement loadSeq_, loadKeys_, loadValues_, storeSeq_;
  SqliteStatement insertKey_, setClass_, stampName_, stampValue_, deleteKey_, deleteKeyValues_;
  SqliteStatement insertValue_, updateValue_, deleteValue_;
};

// --- opening ---------------------------------------------------------------

bool SqliteRegistry::Fail(std::string* error, const std::string& what) const {
  *error = "registry file '" + path_ + "' " + what;
  return false;
}

// Makes the folders above a file that does not exist yet.
bool MakeParentFolders(const std::string& path) {
  for (std::size_t pos = path.find('/', 1); pos != std::string::npos;
       pos = path.find('/', pos + 1)) {
    const std::string folder = path.substr(0, pos);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Nothing is written to a file that already holds a database until it has
// been read through and found to be a sound registry of ours: only then is
// it switched to the write-ahead log. A refused file keeps every byte: the
// log files that reading made beside it go when the connection closes, and
// a log that was there already stays as it was.
bool SqliteRegistry::Open(std::string* error) {
  struct stat info {};
  if (!inMemory_ && stat(path_.c_str(), &info) != 0 &&
      !MakeParentFolders(path_)) {
    return Fail(error,
                std::string("cannot be created: ") + std::strerror(errno));
  }
  // A log left beside the file holds commits that are the file's own: a
  // refused file is closed without moving them into it.
  const bool hadLog = !inMemory_ && stat((path_ + "-wal").c_str(), &info) == 0;
  if (db_.Open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
    return Fail(error, std::string("cannot be opened: ") + db_.Message());
  }
  sqlite3_extended_result_codes(db_.Get(), 1);
  sqlite3_busy_timeout(db_.Get(), kBusyTimeoutMs);
  if (Start(error)) return true;
  if (hadLog)
    sqlite3_db_config(db_.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return false;
}

// Reads the file through, and only then makes it ready for writing.
bool SqliteRegistry::Start(std::string* error) {
  bool empty = false;
  if (!Inspect(&empty, error)) return false;
  if (!empty && !LoadBeforeWriting(error)) return false;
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

// Reads, and only reads: refuses a file that cannot be written, is damaged
// or holds a database of another kind. *empty when it holds no database
// yet (a new or empty file), which then gets the schema.
bool SqliteRegistry::Inspect(bool* empty, std::string* error) {
  if (sqlite3_db_readonly(db_.Get(), "main") == 1) return Fail(error, "cannot be written");
  {
    SqliteStatement check;
    if (check.Prepare(db_.Get(), "PRAGMA quick_check") != SQLITE_OK ||
        check.Step() != SQLITE_ROW) {
      return Fail(error, std::string("cannot be read as a registry: ") + db_.Message());
    }
    if (check.Bytes(0) != "ok") return Fail(error, "is damaged: " + check.Bytes(0));
  }
  // Any table, index, view or trigger is somebody's database.
  int objects = 0;
  bool ours = false;
  {
    SqliteStatement list;
    if (list.Prepare(db_.Get(), "SELECT type, name FROM sqlite_master") !=
        SQLITE_OK) {
      return Fail(error, std::string("cannot be read as a registry: ") + db_.Message());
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
bool SqliteRegistry::LoadBeforeWriting(std::string* error) {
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
// the same moment is waited for here, for as long as the busy timeout.
bool SqliteRegistry::UseWriteAheadLog() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    SqliteStatement mode;
    if (mode.Prepare(db_.Get(), "PRAGMA journal_mode = WAL") != SQLITE_OK) return false;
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

bool SqliteRegistry::CreateSchema(std::string* error) {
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
      "CREATE INDEX IF NOT EXISTS registry_values_by_key ON registry_values(key);"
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

bool SqliteRegistry::PrepareStatements() {
  sqlite3* db = db_.Get();
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&begin_, "BEGIN"},
      {&beginWrite_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&dataVersion_q_, "PRAGMA data_version"},
      {&loadSeq_, "SELECT value FROM registry_meta WHERE name = 'seq'"},
      {&loadKeys_,
       "SELECT id, parent, name, class, name_stamp, value_stamp FROM registry_keys"},
      {&loadValues_, "SELECT id, key, name, type, data FROM registry_values"},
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
       "INSERT INTO registry_values(key, name, type, data) VALUES(?1, ?2, ?3, ?4)"},
      {&updateValue_, "UPDATE registry_values SET type = ?2, data = ?3 WHERE id = ?1"},
      {&deleteValue_, "DELETE FROM registry_values WHERE id = ?1"},
  };
  for (const auto& [statement, sql] : statements) {
    if (statement->Prepare(db, sql) != SQLITE_OK) return false;
  }
  return true;
}

// --- keeping up with other connections ----------------------------------

// What a row may not be: a key name is what one component of a path can
// name, and no name holds a NUL (no call could pass it).
bool IsKeyName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

bool IsValueName(std::string_view name) {
  return name.find('\0') == std::string_view::npos;
}

// Only the two predefined keys are roots.
bool HasRightParent(std::int64_t id, std::int64_t parentId) {
  const bool root = id == kCurrentUserId || id == kLocalMachineId;
  return root == (parentId == 0);
}

// The file's rows as a hive. False, with *problem saying what the file is,
// when a read fails or the rows are not a registry tree.
bool SqliteRegistry::Load(std::unique_ptr<Hive>* hive, std::int64_t* seq,
                          std::string* problem) {
  const auto unreadable = [&] {
    *problem = std::string("cannot be read: ") + db_.Message();
    return false;
  };
  const auto damaged = [&](const std::string& what) {
    *problem = "is damaged: " + what;
    return false;
  };
  auto fresh = std::make_unique<Hive>(collation_);
  int rc = loadSeq_.Step();
  *seq = rc == SQLITE_ROW ? loadSeq_.Int(0) : 0;
  loadSeq_.Reset();
  if (rc == SQLITE_DONE) return damaged("its change counter is missing");
  if (rc != SQLITE_ROW) return unreadable();
  while ((rc = loadKeys_.Step()) == SQLITE_ROW) {
    auto key = std::make_unique<HiveKey>();
    key->id = loadKeys_.Int(0);
    const std::int64_t parentId = loadKeys_.Int(1);
    key->name = loadKeys_.Bytes(2);
    key->keyClass = loadKeys_.Bytes(3);
    key->nameStamp = loadKeys_.Int(4);
    key->valueStamp = loadKeys_.Int(5);
    const std::string id = std::to_string(key->id);
    if (!HasRightParent(key->id, parentId)) {
      loadKeys_.Reset();
      return damaged(parentId == 0 ? "key " + id + " has no parent"
                                   : "root key " + id + " has a parent");
    }
    if (!IsKeyName(key->name)) {
      loadKeys_.Reset();
      return damaged("key " + id + " has a name no key can have");
    }
    fresh->AddLoadedKey(std::move(key), parentId);
  }
  loadKeys_.Reset();
  if (rc != SQLITE_DONE) return unreadable();
  while ((rc = loadValues_.Step()) == SQLITE_ROW) {
    HiveValue value;
    value.id = loadValues_.Int(0);
    value.name = loadValues_.Bytes(2);
    value.type = static_cast<std::uint32_t>(loadValues_.Int(3));
    value.data = loadValues_.Bytes(4);
    if (!IsValueName(value.name)) {
      loadValues_.Reset();
      return damaged("value " + std::to_string(value.id) +
                     " has a name no value can have");
    }
    fresh->AddLoadedValue(loadValues_.Int(1), std::move(value));
  }
  loadValues_.Reset();
  if (rc != SQLITE_DONE) return unreadable();
  std::string wrong;
  if (!fresh->Link(&wrong)) return damaged(wrong);
  if (fresh->Find(kCurrentUserId) == nullptr ||
      fresh->Find(kLocalMachineId) == nullptr) {
    return damaged("a root key is missing");
  }
  *hive = std::move(fresh);
  return true;
}

// Brings the hive up to date. The WAL-index probe answers without SQLite
// while nobody has committed; otherwise data_version says whether another
// connection did, and the hive is reloaded from one snapshot.
RegStatus SqliteRegistry::Sync() {
  if (inMemory_ || !probe_.MaybeChanged()) return kRegSuccess;
  if (!begin_.Run()) return kRegBadDatabase;
  const RegStatus status = SyncInTransaction();
  if (!commit_.Run()) rollback_.Run();
  return status;
}

RegStatus SqliteRegistry::SyncInTransaction(std::string* problem) {
  std::string ignored;
  if (problem == nullptr) problem = &ignored;
  if (dataVersion_q_.Step() != SQLITE_ROW) {
    *problem = std::string("cannot be read: ") + db_.Message();
    dataVersion_q_.Reset();
    return kRegBadDatabase;
  }
  const std::int64_t version = dataVersion_q_.Int(0);
  dataVersion_q_.Reset();
  if (version == dataVersion_ && hive_) return kRegSuccess;
  std::unique_ptr<Hive> fresh;
  std::int64_t seq = 0;
  if (!Load(&fresh, &seq, problem)) return kRegBadDatabase;
  hive_ = std::move(fresh);
  seq_ = seq;
  dataVersion_ = version;
  SignalExternalChanges();
  return kRegSuccess;
}

SqliteRegistry::WriteScope::WriteScope(SqliteRegistry& registry) : registry_(registry) {
  open_ = registry_.beginWrite_.Run();
  ok_ = open_ && registry_.SyncInTransaction() == kRegSuccess;
}

SqliteRegistry::WriteScope::~WriteScope() {
  if (open_) registry_.rollback_.Run();
}

bool SqliteRegistry::WriteScope::Commit() {
  if (!registry_.storeSeq_.Bind(1, Stamp()).Run() || !registry_.commit_.Run()) return false;
  open_ = false;
  ++registry_.seq_;
  return true;
}

// --- handles ----------------------------------------------------------------

RegStatus SqliteRegistry::Resolve(RegKey key, std::uint32_t rights, KeyHandle** handle,
                                  HiveKey** node) {
  KeyHandle* found = nullptr;
  if (key == CurrentUserKey()) {
    found = &currentUser_;
  } else if (key == LocalMachineKey()) {
    found = &localMachine_;
  } else {
    const auto it = handles_.find(key);
    if (it == handles_.end()) return kRegInvalidHandle;
    found = it->second.get();
  }
  if ((found->rights & rights) != rights) return kRegAccessDenied;
  *node = hive_->Find(found->keyId);
  if (handle != nullptr) *handle = found;
  return *node != nullptr ? kRegSuccess : kRegKeyDeleted;
}

RegStatus SqliteRegistry::Walk(HiveKey* from, std::string_view path, HiveKey** node) const {
  std::string_view component;
  while (NextComponent(&path, &component)) {
    from = hive_->FindSubKey(*from, component);
    if (from == nullptr) return kRegFileNotFound;
  }
  *node = from;
  return kRegSuccess;
}

RegKey SqliteRegistry::NewHandle(const HiveKey& key, std::uint32_t rights) {
  auto handle = std::make_unique<KeyHandle>();
  handle->keyId = key.id;
  handle->rights = KeyRights(rights);
  const RegKey id = reinterpret_cast<RegKey>(handle.get());
  handles_.emplace(id, std::move(handle));
  return id;
}

// --- change watch -----------------------------------------------------------

void SqliteRegistry::Fire(KeyHandle& handle) {
  for (RegEvent event : handle.pending) {
    const auto it = events_.find(event);
    if (it != events_.end()) it->second->signalled = true;
  }
  handle.pending.clear();
}

// A change made through this connection: the watches on the changed key and,
// for those watching a subtree, on every key above it.
void SqliteRegistry::Touch(const HiveKey* changed, std::uint32_t change) {
  for (KeyHandle* watcher : watchers_) {
    if (watcher->pending.empty() || (watcher->filter & change) == 0) continue;
    const HiveKey* watched = hive_->Find(watcher->keyId);
    if (watched == nullptr) continue;
    if (watched == changed || (watcher->subtree && Hive::IsWithin(changed, watched))) {
      Fire(*watcher);
    }
  }
}

bool SqliteRegistry::ChangedSince(const HiveKey& key, bool subtree, std::uint32_t filter,
                                  std::int64_t seq) {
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

// After a reload: what other connections changed since each watch was armed
// shows in the stamps of the watched keys.
void SqliteRegistry::SignalExternalChanges() {
  for (KeyHandle* watcher : watchers_) {
    if (watcher->pending.empty()) continue;
    const HiveKey* watched = hive_->Find(watcher->keyId);
    if (watched != nullptr &&
        ChangedSince(*watched, watcher->subtree, watcher->filter, watcher->armedSeq)) {
      Fire(*watcher);
    }
  }
}

// --- the service ------------------------------------------------------------

RegStatus SqliteRegistry::OpenKey(RegKey parent, const char* subKey, std::uint32_t access,
                                  RegKey* out) {
  if (out == nullptr) return kRegInvalidParameter;
  *out = nullptr;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  if (status == kRegSuccess) status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(parent, 0, nullptr, &node);
  if (status == kRegSuccess) status = Walk(node, path, &node);
  if (status == kRegSuccess) *out = NewHandle(*node, access);
  return status;
}

RegStatus SqliteRegistry::CreateKey(RegKey parent, const char* subKey, const char* keyClass,
                                    std::uint32_t access, RegKey* out) {
  if (out == nullptr) return kRegInvalidParameter;
  *out = nullptr;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  if (status == kRegSuccess) status = Sync();
  if (status != kRegSuccess) return status;
  // The key named takes the class given (none when null), whether it is
  // created or already there; keys made on the way take it too, and keys
  // already on the way keep theirs.
  const std::string_view wantedClass = keyClass != nullptr ? keyClass : "";

  // The common case changes nothing and needs no transaction.
  HiveKey* node = nullptr;
  status = Resolve(parent, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  if (Walk(node, path, &node) == kRegSuccess && node->keyClass == wantedClass) {
    *out = NewHandle(*node, access);
    return kRegSuccess;
  }
  std::vector<std::string_view> components;
  for (std::string_view rest = path, component; NextComponent(&rest, &component);) {
    components.push_back(component);
  }

  WriteScope scope(*this);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(parent, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  HiveKey* deepest = node;  // the last key of the path that exists already
  std::size_t next = 0;
  for (HiveKey* sub; next < components.size() &&
                     (sub = hive_->FindSubKey(*deepest, components[next])) != nullptr;) {
    deepest = sub;
    ++next;
  }
  const bool reclass = next == components.size() && deepest->keyClass != wantedClass;
  if (reclass && !setClass_.Bind(1, deepest->id).Bind(2, wantedClass).Run()) {
    return kRegBadDatabase;
  }
  std::vector<std::unique_ptr<HiveKey>> created;
  for (; next < components.size(); ++next) {
    const std::int64_t parentId = created.empty() ? deepest->id : created.back()->id;
    if (!insertKey_.Bind(1, parentId).Bind(2, components[next]).Bind(3, wantedClass).Bind(4, 0).Run() ||
        !stampName_.Bind(1, parentId).Bind(2, scope.Stamp()).Run()) {
      return kRegBadDatabase;
    }
    auto key = std::make_unique<HiveKey>();
    key->id = sqlite3_last_insert_rowid(db_.Get());
    key->name = std::string(components[next]);
    key->keyClass = std::string(wantedClass);
    created.push_back(std::move(key));
  }
  if (!scope.Commit()) return kRegBadDatabase;

  if (reclass) deepest->keyClass = std::string(wantedClass);
  HiveKey* at = deepest;
  for (auto& key : created) {
    at->nameStamp = seq_;
    at = hive_->AddSubKey(at, std::move(key));
  }
  if (!created.empty()) Touch(deepest, kNotifyChangeName);
  *out = NewHandle(*at, access);
  return kRegSuccess;
}

RegStatus SqliteRegistry::CloseKey(RegKey key) {
  if (key == CurrentUserKey() || key == LocalMachineKey()) return kRegSuccess;
  const auto it = handles_.find(key);
  if (it == handles_.end()) return kRegInvalidHandle;
  KeyHandle* handle = it->second.get();
  if (handle->watching) {
    // Closing a watched key ends the watch and signals its events.
    Fire(*handle);
    watchers_.erase(std::find(watchers_.begin(), watchers_.end(), handle));
  }
  handles_.erase(it);
  return kRegSuccess;
}

RegStatus SqliteRegistry::QueryInfoKey(RegKey key, RegKeyInfo* info) {
  if (info == nullptr) return kRegInvalidParameter;
  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, 0, nullptr, &node);
  if (status != kRegSuccess) return status;
  RegKeyInfo result;
  result.subKeys = static_cast<std::uint32_t>(node->subKeys.size());
  for (const auto& sub : node->subKeys) {
    result.maxSubKeyLen = std::max(result.maxSubKeyLen, static_cast<std::uint32_t>(sub->name.size()));
    result.maxClassLen = std::max(result.maxClassLen, static_cast<std::uint32_t>(sub->keyClass.size()));
  }
  result.values = static_cast<std::uint32_t>(node->values.size());
  for (const HiveValue& value : node->values) {
    // The longest data is counted as the system stores it: text values as
    // UTF-16, two bytes per character of a single-byte page.
    const std::size_t stored = IsStringType(value.type) ? value.data.size() * 2 : value.data.size();
    result.maxValueNameLen = std::max(result.maxValueNameLen, static_cast<std::uint32_t>(value.name.size()));
    result.maxValueLen = std::max(result.maxValueLen, static_cast<std::uint32_t>(stored));
  }
  *info = result;
  return kRegSuccess;
}

RegStatus SqliteRegistry::EnumKey(RegKey key, std::uint32_t index, char* name,
                                  std::uint32_t* nameLen, char* keyClass,
                                  std::uint32_t* classLen) {
  if (name == nullptr || nameLen == nullptr) return kRegInvalidParameter;
  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeyEnumerateSubKeys, nullptr, &node);
  if (status != kRegSuccess) return status;
  if (index >= node->subKeys.size()) return kRegNoMoreItems;
  const HiveKey& sub = *node->subKeys[index];
  // A buffer too small for the name (or the class, when asked for) leaves
  // both buffers and both lengths as they were.
  if (sub.name.size() >= *nameLen ||
      (keyClass != nullptr && classLen != nullptr && sub.keyClass.size() >= *classLen)) {
    return kRegMoreData;
  }
  CopyName(sub.name, name);
  *nameLen = static_cast<std::uint32_t>(sub.name.size());
  if (classLen != nullptr) {
    if (keyClass != nullptr) CopyName(sub.keyClass, keyClass);
    *classLen = static_cast<std::uint32_t>(sub.keyClass.size());
  }
  return kRegSuccess;
}

RegStatus SqliteRegistry::EnumValue(RegKey key, std::uint32_t index, char* name,
                                    std::uint32_t* nameLen, std::uint32_t* type,
                                    std::uint8_t* data, std::uint32_t* dataLen) {
  if (name == nullptr || nameLen == nullptr || (data != nullptr && dataLen == nullptr)) {
    return kRegInvalidParameter;
  }
  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeyQueryValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  if (index >= node->values.size()) return kRegNoMoreItems;
  const HiveValue& value = node->values[index];
  const auto size = static_cast<std::uint32_t>(value.data.size());
  // Data that does not fit is not copied, and then neither is the name; a
  // name that does not fit is cut to the buffer, its length left as it was.
  if (data != nullptr && size > *dataLen) {
    status = kRegMoreData;
  } else {
    if (data != nullptr) CopyData(value, data, *dataLen);
    if (value.name.size() >= *nameLen) {
      status = kRegMoreData;
      if (*nameLen > 0) CopyName(std::string_view(value.name).substr(0, *nameLen - 1), name);
    } else {
      CopyName(value.name, name);
      *nameLen = static_cast<std::uint32_t>(value.name.size());
    }
  }
  if (type != nullptr) *type = value.type;
  if (dataLen != nullptr) *dataLen = size;
  return status;
}

RegStatus SqliteRegistry::QueryValue(RegKey key, const char* name, std::uint32_t* type,
                                     std::uint8_t* data, std::uint32_t* dataLen) {
  if (data != nullptr && dataLen == nullptr) return kRegInvalidParameter;
  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeyQueryValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const HiveValue* value = hive_->FindValue(*node, name != nullptr ? name : "");
  if (value == nullptr) return kRegFileNotFound;
  const auto size = static_cast<std::uint32_t>(value->data.size());
  if (data != nullptr) {
    if (size > *dataLen) {
      status = kRegMoreData;
    } else {
      CopyData(*value, data, *dataLen);
    }
  }
  if (type != nullptr) *type = value->type;
  if (dataLen != nullptr) *dataLen = size;
  return status;
}

RegStatus SqliteRegistry::SetValue(RegKey key, const char* name, std::uint32_t type,
                                   const std::uint8_t* data, std::uint32_t dataLen) {
  const std::string_view valueName = name != nullptr ? name : "";
  if (valueName.size() > kMaxValueNameChars) return kRegInvalidParameter;
  if (data == nullptr && dataLen > 0) return kRegNoAccess;
  // A text whose terminator was left out of the count gets one, as the
  // system gives it to a NUL-terminated text counted without its NUL. (The
  // system looks at the byte after the buffer to decide; this never reads
  // past the caller's buffer.)
  std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? dataLen : 0);
  if (IsStringType(type) && !bytes.empty() && bytes.back() != '\0') bytes.push_back('\0');

  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const auto unchanged = [&](const HiveValue* stored) {
    return stored != nullptr && stored->type == type && stored->data == bytes;
  };
  if (unchanged(hive_->FindValue(*node, valueName))) return kRegSuccess;

  WriteScope scope(*this);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const HiveValue* stored = hive_->FindValue(*node, valueName);
  if (unchanged(stored)) return kRegSuccess;
  HiveValue value;
  value.name = std::string(valueName);
  value.type = type;
  if (stored != nullptr) {
    value.id = stored->id;
    if (!updateValue_.Bind(1, value.id).Bind(2, type).Bind(3, bytes).Run()) return kRegBadDatabase;
  } else {
    if (!insertValue_.Bind(1, node->id).Bind(2, valueName).Bind(3, type).Bind(4, bytes).Run()) {
      return kRegBadDatabase;
    }
    value.id = sqlite3_last_insert_rowid(db_.Get());
  }
  if (!stampValue_.Bind(1, node->id).Bind(2, scope.Stamp()).Run() || !scope.Commit()) {
    return kRegBadDatabase;
  }
  value.data = std::move(bytes);
  hive_->PutValue(node, std::move(value));
  node->valueStamp = seq_;
  Touch(node, kNotifyChangeLastSet);
  return kRegSuccess;
}

RegStatus SqliteRegistry::DeleteValue(RegKey key, const char* name) {
  const std::string_view valueName = name != nullptr ? name : "";
  RegStatus status = Sync();
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  if (hive_->FindValue(*node, valueName) == nullptr) return kRegFileNotFound;

  WriteScope scope(*this);
  if (!scope.ok()) return kRegBadDatabase;
  status = Resolve(key, kKeySetValue, nullptr, &node);
  if (status != kRegSuccess) return status;
  const HiveValue* stored = hive_->FindValue(*node, valueName);
  if (stored == nullptr) return kRegFileNotFound;
  if (!deleteValue_.Bind(1, stored->id).Run() ||
      !stampValue_.Bind(1, node->id).Bind(2, scope.Stamp()).Run() || !scope.Commit()) {
    return kRegBadDatabase;
  }
  hive_->RemoveValue(node, valueName);
  node->valueStamp = seq_;
  Touch(node, kNotifyChangeLastSet);
  return kRegSuccess;
}

RegStatus SqliteRegistry::DeleteKey(RegKey parent, const char* subKey) {
  if (subKey == nullptr) return kRegInvalidParameter;
  std::string_view path;
  RegStatus status = CheckSubKeyPath(subKey, &path);
  if (status != kRegSuccess) return status;
  // Looked up twice: once to refuse cheaply, once under the write lock.
  const auto find = [&](HiveKey** target) {
    HiveKey* node = nullptr;
    RegStatus found = Resolve(parent, 0, nullptr, &node);
    if (found == kRegSuccess) found = Walk(node, path, target);
    if (found == kRegSuccess && ((*target)->parent == nullptr || !(*target)->subKeys.empty())) {
      found = kRegAccessDenied;  // a root, or a key with sub-keys
    }
    return found;
  };
  HiveKey* target = nullptr;
  status = Sync();
  if (status == kRegSuccess) status = find(&target);
  if (status != kRegSuccess) return status;

  WriteScope scope(*this);
  if (!scope.ok()) return kRegBadDatabase;
  status = find(&target);
  if (status != kRegSuccess) return status;
  HiveKey* owner = target->parent;
  if (!deleteKeyValues_.Bind(1, target->id).Run() || !deleteKey_.Bind(1, target->id).Run() ||
      !stampName_.Bind(1, owner->id).Bind(2, scope.Stamp()).Run() || !scope.Commit()) {
    return kRegBadDatabase;
  }
  hive_->RemoveKey(target);
  owner->nameStamp = seq_;
  Touch(owner, kNotifyChangeName);
  return kRegSuccess;
}

RegEvent SqliteRegistry::CreateChangeEvent() {
  auto event = std::make_unique<ChangeEvent>();
  const RegEvent id = reinterpret_cast<RegEvent>(event.get());
  events_.emplace(id, std::move(event));
  return id;
}

bool SqliteRegistry::PollChangeEvent(RegEvent event) {
  // Another connection's change is seen only once the hive catches up.
  Sync();
  const auto it = events_.find(event);
  if (it == events_.end() || !it->second->signalled) return false;
  it->second->signalled = false;
  return true;
}

void SqliteRegistry::CloseChangeEvent(RegEvent event) {
  if (events_.erase(event) == 0) return;
  for (KeyHandle* watcher : watchers_) {
    auto& pending = watcher->pending;
    pending.erase(std::remove(pending.begin(), pending.end(), event), pending.end());
  }
}

RegStatus SqliteRegistry::NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                                       RegEvent event) {
  RegStatus status = Sync();
  KeyHandle* handle = nullptr;
  HiveKey* node = nullptr;
  if (status == kRegSuccess) status = Resolve(key, kKeyNotify, &handle, &node);
  if (status != kRegSuccess) return status;
  const auto it = events_.find(event);
  if (it == events_.end()) return kRegInvalidHandle;
  // Any filter is taken; bits that name no kind of change match nothing.
  if (!handle->watching) {
    handle->watching = true;
    handle->subtree = subtree;
    handle->filter = filter;
    watchers_.push_back(handle);
  }
  if (handle->pending.empty()) handle->armedSeq = seq_;
  it->second->signalled = false;
  if (std::find(handle->pending.begin(), handle->pending.end(), event) == handle->pending.end()) {
    handle->pending.push_back(event);
  }
  return kRegSuccess;
}

}  // namespace

std::unique_ptr<RegistryService> OpenSqliteRegistry(const std::string& path, std::string* error,
                                                    unsigned ansiCodePage) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  error->clear();
  const unsigned page = ansiCodePage != 0 ? ansiCodePage : AnsiCodePage();
  auto registry = std::make_unique<SqliteRegistry>(path, NameCollation::ForCodePage(page));
  if (!registry->Open(error)) return nullptr;
  return registry;
}

}  // namespace tavrin::platform
