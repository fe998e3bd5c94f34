#include "execution.h"

#include <sqlite3.h>

#include "dao_error.h"

namespace fake_dao {

long executeAction(const Connection& connection, const Statement& statement, long options,
                   const std::wstring& what) {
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
  // No transaction of its own, as in the engine since Jet 3.5: a statement that fails on its
  // n-th row keeps what SQLite's statement keeps of the rows before it (all of them where it
  // fails by FAIL), unless a transaction of the workspace is rolled back.
  const int status = sqlite3_step(handle);
  if (status == SQLITE_DONE) return sqlite3_changes(connection.handle());
  const std::wstring message = widen(sqlite3_errmsg(connection.handle()));
  sqlite3_reset(handle);
  if ((options & option::kFailOnError) == 0) return 0;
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
