/*
 * Checks and runs prepared statements on SQLite and reports trouble as errors of the object model.
 * Arguments and the kind of statement are checked before anything runs. The kind is told by the
 * column count, known once a statement is prepared: zero columns means an action query. With
 * kFailOnError the run sits inside a savepoint, so that a failure undoes this execution alone.
 */
#include "execution.h"

#include <sqlite3.h>

#include "dao_error.h"

namespace fake_dao {
namespace {

void control(const Connection& connection, const char* sql) {
  if (sqlite3_exec(connection.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    connection.raiseFailure(error::kQueryFailed);
  }
}

}  // namespace

long executeAction(const Connection& connection, const Statement& statement, long options,
                   const std::wstring& what) {
  // Bits outside 0xFFF are refused: 128 passes and asks for kFailOnError, 4096 raises.
  if ((options & ~option::kKnownOptions) != 0) {
    raise(error::kInvalidArgument, L"Execute was given unknown options.");
  }
  sqlite3_stmt* handle = statement.get();
  if (sqlite3_column_count(handle) != 0) {
    raise(error::kNotAnActionQuery, what + L" selects rows; only an action query can be executed.");
  }
  if (connection.readOnly() && sqlite3_stmt_readonly(handle) == 0) {
    raise(error::kReadOnly, L"The database '" + connection.path() + L"' is open read-only.");
  }
  const bool failOnError = (options & option::kFailOnError) != 0;
  if (failOnError) control(connection, "SAVEPOINT fake_dao_execute");
  const int status = sqlite3_step(handle);
  if (status == SQLITE_DONE) {
    if (failOnError) control(connection, "RELEASE fake_dao_execute");
    return sqlite3_changes(connection.handle());
  }
  if (!failOnError) return 0;
  // The text is copied first, because the ROLLBACK TO and RELEASE below replace the connection's
  // last error.
  const std::wstring message = widen(sqlite3_errmsg(connection.handle()));
  sqlite3_reset(handle);
  // A failure that ends the transaction took the savepoint, and only this execution, with it.
  if (sqlite3_get_autocommit(connection.handle()) == 0) {
    control(connection, "ROLLBACK TO fake_dao_execute");
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to be
    // released.
    control(connection, "RELEASE fake_dao_execute");
  }
  if (status == SQLITE_NOMEM) raise(error::kOutOfMemory, L"Out of memory.");
  raise(error::kQueryFailed, what + L" failed: " + message);
}

void checkRecordsetArguments(long type, long options, bool isTable) {
  switch (type) {
    case option::kOpenTable:
      if (!isTable) raise(error::kInvalidArgument, L"A table-type record set needs a table.");
      break;
    case option::kOpenDynaset:
    case option::kOpenSnapshot:
    case option::kOpenForwardOnly:
    case option::kOpenDynamic:
      break;
    // Types are single values, not flags that combine: 3 ends up here.
    default:
      raise(error::kInvalidArgument, L"OpenRecordset was given an unknown type.");
  }
  if ((options & ~option::kKnownOptions) != 0) {
    raise(error::kInvalidArgument, L"OpenRecordset was given unknown options.");
  }
}

void checkRowQuery(const Statement& statement, const std::wstring& what) {
  if (sqlite3_column_count(statement.get()) == 0) {
    raise(error::kNotARowQuery, what + L" is an action query; it gives no rows.");
  }
}

}  // namespace fake_dao
