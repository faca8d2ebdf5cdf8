// Another connection to a registry stand-in's file that begins a write and
// keeps it, as a process in the middle of a write (or one hung in it) does,
// until it lets go; and the time a held store may cost.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace tavrin::platform::testing {

// Far more than the calls of one wait scope wait together (about two
// seconds), far less than many calls would take waiting each on its own.
constexpr double kNoHangSeconds = 8;

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

class HeldStoreFile {
 public:
  HeldStoreFile() = default;
  HeldStoreFile(const HeldStoreFile&) = delete;
  HeldStoreFile& operator=(const HeldStoreFile&) = delete;
  ~HeldStoreFile() { Release(); }

  // False, with the database's message, when the file cannot be held.
  bool Hold(const std::string& path, std::string* error) {
    Release();
    if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK &&
        sqlite3_exec(db_,
                     "BEGIN EXCLUSIVE; UPDATE registry_meta SET value = value "
                     "WHERE name = 'seq'",
                     nullptr, nullptr, nullptr) == SQLITE_OK) {
      return true;
    }
    *error = sqlite3_errmsg(db_);
    Release();
    return false;
  }

  void Release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace tavrin::platform::testing
