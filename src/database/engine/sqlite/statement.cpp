/*
 * Owns one prepared SQLite statement and keeps the connection's list in step with it: a statement
 * is listed while it holds a handle. Preparing drops any old handle first, and takes the new one
 * only when the whole text has passed, so a failure leaves the object closed. Finalizing twice
 * does no harm, since the second call finds no handle.
 */
#include "database/engine/sqlite/statement.h"

#include <sqlite3.h>

#include <memory>

#include "database/engine/database_exception.h"
#include "database/engine/engine_faults.h"
#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"

namespace vantrel::database {
namespace {

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using UniqueStatement = std::unique_ptr<sqlite3_stmt, Finalizer>;

UniqueStatement prepareOne(sqlite3* connection, const char* sql, const char** tail,
                           const std::string& context) {
  sqlite3_stmt* raw = nullptr;
  const int result = sqlite3_prepare_v2(connection, sql, -1, &raw, tail);
  UniqueStatement statement(raw);
  if (result != SQLITE_OK) raiseEngineFailure(result, connection, context);
  return statement;
}

}  // namespace

Statement::~Statement() { finalize(); }

void Statement::prepare(SqliteConnection& connection, const std::string& sql,
                        const std::string& context) {
  finalize();
  sqlite3* handle = connection.handle();
  currentEngineFaults().beforePrepare(sql);
  const char* tail = nullptr;
  UniqueStatement statement = prepareOne(handle, sql.c_str(), &tail, context);
  // SQLite compiles a text of blanks and comments to a null statement without reporting an error.
  if (!statement) throw DatabaseException(context + ": the text holds no statement.");
  // What follows the first statement must be blanks and comments only.
  if (prepareOne(handle, tail, nullptr, context)) {
    // "SELECT 1; SELECT 2" ends here, while the rest of "SELECT 1; -- end" compiles to null and
    // passes. A rest with a syntax error is raised by prepareOne instead.
    throw DatabaseException(context + ": the text holds more than one statement.");
  }
  handle_ = statement.release();
  connection_ = &connection;
  connection.statements().add(*this);
}

void Statement::finalize() noexcept {
  if (handle_ == nullptr) return;
  // connection_ is set whenever handle_ is, as prepare sets both and this clears both.
  connection_->statements().remove(*this);
  sqlite3_finalize(handle_);
  handle_ = nullptr;
  connection_ = nullptr;
}

}  // namespace vantrel::database
