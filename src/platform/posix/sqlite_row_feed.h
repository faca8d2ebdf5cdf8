// A table's rows handed to a sink while its statement steps once: the
// statement calls an aggregate function of the connection with each row's
// columns as its arguments. Reading a large registry at start-up then costs
// no return from sqlite3_step and no column call per row, which were most
// of what reading a row cost beside walking the table itself.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "platform/posix/sqlite_statement.h"

namespace tavrin::platform {

// One row's columns, valid only while Row runs.
class FedRow {
 public:
  explicit FedRow(sqlite3_value** columns) : columns_(columns) {}
  std::int64_t Int(int column) const {
    return sqlite3_value_int64(columns_[column]);
  }
  std::string_view View(int column) const {
    const void* data = sqlite3_value_blob(columns_[column]);
    const int size = sqlite3_value_bytes(columns_[column]);
    return data != nullptr
               ? std::string_view(static_cast<const char*>(data), size)
               : std::string_view();
  }

 private:
  sqlite3_value** columns_;
};

class RowSink {
 public:
  virtual ~RowSink() = default;
  // False stops the feed; the sink keeps why.
  virtual bool Row(const FedRow& row) = 0;
};

class RowFeed {
 public:
  RowFeed() = default;
  RowFeed(const RowFeed&) = delete;
  RowFeed& operator=(const RowFeed&) = delete;

  // Defines the function of that name on db, taking the number of columns
  // given, and the statement "SELECT function(columns) FROM table". The
  // function may be called from this statement only, never from the file's
  // own schema (a view, a trigger, an index). SQLITE_OK or the failure.
  // REQUIRES: this stays where it is for as long as db is open.
  int Prepare(sqlite3* db, const char* function, int columnCount,
              const char* columns, const char* table);

  enum class Outcome { kAllRows, kStopped, kFailed };
  // Hands every row, in the table's order, to sink until it stops; kFailed
  // when the statement failed (the connection's message says why).
  Outcome Run(RowSink& sink);

 private:
  static void Step(sqlite3_context* context, int count, sqlite3_value** args);
  static void Final(sqlite3_context* context);

  SqliteStatement statement_;
  RowSink* sink_ = nullptr;
  bool stopped_ = false;
};

}  // namespace tavrin::platform
