// Reading the registry file into a hive, and keeping the hive up to date
// with other connections' commits. The rows are checked as they are read:
// a file whose rows do not make a registry tree is reported as damaged,
// saying which row is wrong.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/sqlite_registry_file.h"
#include "platform/posix/sqlite_row_feed.h"

namespace tavrin::platform {

namespace {

// What a row may not be: a key name is what one component of a path can
// name, and no name holds a NUL (no call could pass it).
bool IsKeyName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

bool IsValueName(std::string_view name) {
  return name.find('\0') == std::string_view::npos;
}

// A load reads each page once, so a few pages of cache serve it; the
// connection's full cache would fill with pages never read again, and keep
// them. The connection's own size comes back when the load ends.
class LoadCacheSize {
 public:
  explicit LoadCacheSize(SqliteConnection& db) : db_(db) {
    SqliteStatement size;
    if (size.Prepare(db_.Get(), "PRAGMA cache_size") != SQLITE_OK ||
        size.Step() != SQLITE_ROW) {
      return;
    }
    previous_ = "PRAGMA cache_size = " + std::to_string(size.Int(0));
    db_.Execute("PRAGMA cache_size = 32");
  }
  LoadCacheSize(const LoadCacheSize&) = delete;
  LoadCacheSize& operator=(const LoadCacheSize&) = delete;
  ~LoadCacheSize() {
    if (!previous_.empty()) db_.Execute(previous_.c_str());
  }

 private:
  SqliteConnection& db_;
  std::string previous_;  // the statement that restores the size
};

// Only the two predefined keys are roots.
bool HasRightParent(std::int64_t id, std::int64_t parentId) {
  const bool root = id == kCurrentUserId || id == kLocalMachineId;
  return root == (parentId == 0);
}

// Rows of one table into the hive, each checked as it comes: the first
// wrong one stops the reading and is kept as the problem. A damaged tree
// can hold a page more than once, and so rows without end: once the check
// running beside has found damage, reading stops too (what the check found
// is what the file is refused for).
class HiveRows : public RowSink {
 public:
  HiveRows(Hive& hive, const ConcurrentIntegrityCheck* check)
      : hive_(hive), check_(check) {}
  const std::string& problem() const { return problem_; }

 protected:
  // False once the check has failed; asked every thousand rows or so.
  bool CheckHasNotFailed() {
    if ((++rows_ & 1023) != 0 || check_ == nullptr || !check_->Failed())
      return true;
    return Wrong("its integrity check failed");
  }
  bool Wrong(std::string what) {
    problem_ = std::move(what);
    return false;
  }

  Hive& hive_;

 private:
  const ConcurrentIntegrityCheck* check_;
  std::uint32_t rows_ = 0;
  std::string problem_;
};

// id, parent, name, class, name_stamp, value_stamp
class KeyRows final : public HiveRows {
 public:
  using HiveRows::HiveRows;
  bool Row(const FedRow& row) override {
    if (!CheckHasNotFailed()) return false;
    const std::int64_t id = row.Int(0);
    const std::int64_t parentId = row.Int(1);
    const std::string_view name = row.View(2);
    if (!HasRightParent(id, parentId)) {
      return Wrong(parentId == 0
                       ? "key " + std::to_string(id) + " has no parent"
                       : "root key " + std::to_string(id) + " has a parent");
    }
    if (!IsKeyName(name)) {
      return Wrong("key " + std::to_string(id) + " has a name no key can have");
    }
    hive_.AddLoadedKey(id, parentId, name, row.View(3), row.Int(4), row.Int(5));
    return true;
  }
};

// id, key, name, type, data
class ValueRows final : public HiveRows {
 public:
  using HiveRows::HiveRows;
  bool Row(const FedRow& row) override {
    if (!CheckHasNotFailed()) return false;
    const std::int64_t id = row.Int(0);
    const std::string_view name = row.View(2);
    if (!IsValueName(name)) {
      return Wrong("value " + std::to_string(id) +
                   " has a name no value can have");
    }
    hive_.AddLoadedValue(row.Int(1), id, name,
                         static_cast<std::uint32_t>(row.Int(3)), row.View(4));
    return true;
  }
};

}  // namespace

// The file's rows as a hive. False, with *problem saying what the file is,
// when a read fails or the rows are not a registry tree.
bool RegistryFile::Load(std::unique_ptr<Hive>* hive, std::int64_t* seq,
                        std::string* problem) {
  const auto unreadable = [&] {
    *problem = std::string("cannot be read: ") + db_.Message();
    return false;
  };
  const auto damaged = [&](const std::string& what) {
    *problem = "is damaged: " + what;
    return false;
  };
  const LoadCacheSize cache(db_);
  auto fresh = std::make_unique<Hive>(collation_);
  const int rc = loadSeq_.Step();
  *seq = rc == SQLITE_ROW ? loadSeq_.Int(0) : 0;
  loadSeq_.Reset();
  if (rc == SQLITE_DONE) return damaged("its change counter is missing");
  if (rc != SQLITE_ROW) return unreadable();
  KeyRows keys(*fresh, check_);
  ValueRows values(*fresh, check_);
  for (auto [feed, rows] : {std::pair<RowFeed*, HiveRows*>{&loadKeys_, &keys},
                            {&loadValues_, &values}}) {
    switch (feed->Run(*rows)) {
      case RowFeed::Outcome::kAllRows:
        break;
      case RowFeed::Outcome::kStopped:
        return damaged(rows->problem());
      case RowFeed::Outcome::kFailed:
        return unreadable();
    }
  }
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
RegStatus RegistryFile::Sync() {
  // Within a transaction this connection holds the write lock: nobody else
  // can have committed.
  if (inTransaction_ || inMemory_ || !probe_.MaybeChanged()) return kRegSuccess;
  if (!begin_.Run()) return kRegBadDatabase;
  const RegStatus status = SyncInTransaction();
  if (!commit_.Run()) rollback_.Run();
  return status;
}

RegStatus RegistryFile::SyncInTransaction(std::string* problem) {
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
  const std::unique_ptr<Hive> previous = std::exchange(hive_, std::move(fresh));
  seq_ = seq;
  dataVersion_ = version;
  listener_.HiveReloaded(previous.get());
  return kRegSuccess;
}

void RegistryFile::Reload() {
  if (!begin_.Run()) return;
  dataVersion_ = -1;  // what the file holds, whatever data_version says
  SyncInTransaction();
  if (!commit_.Run()) rollback_.Run();
}

}  // namespace tavrin::platform
