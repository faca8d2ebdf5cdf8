#include "platform/posix/sqlite_integrity_check.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/posix/sqlite_busy_wait.h"
#include "platform/posix/sqlite_statement.h"

namespace tavrin::platform {

// Where no thread can be started, the check runs here and now.
ConcurrentIntegrityCheck::ConcurrentIntegrityCheck(const std::string& path) {
  try {
    thread_ = std::thread([this, path] { Run(path); });
  } catch (const std::system_error&) {
    Run(path);
  }
}

ConcurrentIntegrityCheck::~ConcurrentIntegrityCheck() {
  if (thread_.joinable()) thread_.join();
}

bool ConcurrentIntegrityCheck::Passed(std::string* problem) {
  if (thread_.joinable()) thread_.join();
  if (Failed()) *problem = problem_;
  return !Failed();
}

// The connection is this thread's alone and closes before the opening one:
// it never moves the log into the file, nor removes the log files.
void ConcurrentIntegrityCheck::Run(const std::string& path) {
  BusyWait busy;  // before db, which it must outlive
  SqliteConnection db;
  const bool opened =
      db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) == SQLITE_OK;
  if (opened) {
    sqlite3_extended_result_codes(db.Get(), 1);
    sqlite3_db_config(db.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    busy.Attach(db.Get());
    // The check reads every page once, so a cache of a few pages serves
    // it; a cache that grew would take its memory from SQLite's allocator,
    // whose lock the reading connection takes all the while too.
    db.Execute("PRAGMA cache_size = 32");
  }
  SqliteStatement check;
  if (!opened || check.Prepare(db.Get(), "PRAGMA quick_check") != SQLITE_OK ||
      check.Step() != SQLITE_ROW) {
    problem_ = std::string("cannot be read as a registry: ") + db.Message();
    failed_ = true;
    return;
  }
  const std::string verdict = check.Bytes(0);
  if (verdict == "ok") return;
  problem_ = "is damaged: " + verdict;
  failed_ = true;
}

}  // namespace tavrin::platform
