/*
 * Owns one SQLite handle and creates the row sets and stored queries that work on it. close() and
 * the destructor both end in finish(), which leaves the handle null: from then on close() does
 * nothing and handle() throws.
 */
#include "database/engine/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <utility>

#include "database/engine/database_exception.h"
#include "database/engine/sqlite/sqlite_failure.h"
#include "database/engine/sqlite/sqlite_row_set.h"
#include "database/engine/sqlite/sqlite_stored_query.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::database {

SqliteConnection::SqliteConnection(sqlite3* handle, std::string path, Commits commits)
    : handle_(handle), path_(std::move(path)), transaction_(*this, commits) {}

SqliteConnection::~SqliteConnection() {
  // The commit's result is dropped here, as a destructor must not throw; call close() to learn of
  // a failure.
  if (handle_ != nullptr) finish();
}

std::unique_ptr<RowSet> SqliteConnection::openRowSet(const std::string& sql) {
  return std::make_unique<SqliteRowSet>(*this, engineText(sql), ParameterValues(),
                                        "the query " + quoted(sql));
}

std::unique_ptr<StoredQuery> SqliteConnection::openStoredQuery(const std::string& name) {
  return std::make_unique<SqliteStoredQuery>(*this, name);
}

void SqliteConnection::close() {
  if (handle_ == nullptr) return;
  const int result = finish();
  if (result == SQLITE_OK) return;
  // The connection is closed already: the message is that of the result code.
  raiseEngineFailure(result, "Cannot commit the changes to " + quoted(path_),
                     sqlite3_errstr(result));
}

// Finalizes every statement, commits and closes; gives the commit's result.
int SqliteConnection::finish() noexcept {
  while (Statement* statement = statements_.first()) statement->finalize();
  // Outside a transaction COMMIT would be an error, so it runs only when autocommit is off.
  const int result = sqlite3_get_autocommit(handle_) != 0
                         ? SQLITE_OK
                         : sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
  // Statements had to be finalized first, because sqlite3_close refuses while one remains. A
  // transaction whose commit failed is rolled back by the close.
  sqlite3_close(handle_);
  handle_ = nullptr;
  return result;
}

sqlite3* SqliteConnection::handle() const {
  if (handle_ == nullptr) throw DatabaseException("The database is not open.");
  return handle_;
}

}  // namespace vantrel::database
