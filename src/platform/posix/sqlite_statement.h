// Thin RAII holders over SQLite: a connection and a prepared statement that
// is reset (and its bindings cleared) after every use, so it can be kept
// for the life of the connection.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::platform {

class SqliteConnection {
 public:
  SqliteConnection() = default;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
  }

  // SQLITE_OK or the failing result; the connection stays usable for
  // sqlite3_errmsg even when opening failed.
  int Open(const std::string& path, int flags) {
    return sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  }
  sqlite3* Get() const { return db_; }
  const char* Message() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
  }

  // Runs statements that return no rows the caller needs.
  int Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement() { sqlite3_finalize(stmt_); }

  int Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
  }

  // Binding positions start at 1.
  SqliteStatement& Bind(int pos, std::int64_t value) {
    sqlite3_bind_int64(stmt_, pos, value);
    return *this;
  }
  SqliteStatement& Bind(int pos, std::string_view bytes) {
    // A zero-length blob must still be a blob, not NULL.
    sqlite3_bind_blob64(stmt_, pos, bytes.empty() ? "" : bytes.data(),
                        bytes.size(), SQLITE_STATIC);
    return *this;
  }

  // SQLITE_ROW or SQLITE_DONE on success.
  int Step() { return sqlite3_step(stmt_); }
  // Steps a statement that returns no row, then resets it.
  bool Run() {
    const int rc = sqlite3_step(stmt_);
    Reset();
    return rc == SQLITE_DONE;
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  std::int64_t Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
  }
  // Valid until the statement steps again or is reset.
  std::string_view View(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data != nullptr
               ? std::string_view(static_cast<const char*>(data), size)
               : std::string_view();
  }
  std::string Bytes(int column) const { return std::string(View(column)); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tavrin::platform
