#include "platform/posix/sqlite_row_feed.h"

#include <string>

namespace tavrin::platform {

int RowFeed::Prepare(sqlite3* db, const char* function, int columnCount,
                     const char* columns, const char* table) {
  const int rc = sqlite3_create_function_v2(
      db, function, columnCount, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, nullptr,
      &RowFeed::Step, &RowFeed::Final, nullptr);
  if (rc != SQLITE_OK) return rc;
  const std::string sql =
      std::string("SELECT ") + function + "(" + columns + ") FROM " + table;
  return statement_.Prepare(db, sql.c_str());
}

RowFeed::Outcome RowFeed::Run(RowSink& sink) {
  sink_ = &sink;
  stopped_ = false;
  // An aggregate gives one row of its own once every row has been fed.
  const int rc = statement_.Step();
  statement_.Reset();
  sink_ = nullptr;
  if (stopped_) return Outcome::kStopped;
  return rc == SQLITE_ROW ? Outcome::kAllRows : Outcome::kFailed;
}

void RowFeed::Step(sqlite3_context* context, int, sqlite3_value** args) {
  auto* feed = static_cast<RowFeed*>(sqlite3_user_data(context));
  if (feed->sink_ != nullptr && feed->sink_->Row(FedRow(args))) return;
  // An error from the function ends the statement at this row.
  feed->stopped_ = true;
  sqlite3_result_error(context, "reading stopped", -1);
}

void RowFeed::Final(sqlite3_context* context) { sqlite3_result_null(context); }

}  // namespace tavrin::platform
