/*
 * Classifies one SQL statement without running it. The statement is prepared while an authorizer
 * callback is installed, the callback notes in a shared record which kinds of action SQLite
 * reports, and the record is then weighed from the widest effect to the narrowest. Only a
 * statement with none of the noted actions is judged by its own properties, being read-only and
 * giving columns. The callback is taken off again before the result is examined.
 */
#include "database/engine/sqlite/sqlite_query_kind.h"

#include <sqlite3.h>

#include <memory>

#include "database/engine/sqlite/sqlite_failure.h"

namespace vantrel::database {
namespace {

struct Actions {
  bool outside = false;
  bool schema = false;
  bool rows = false;
};

bool changesSchema(int action) {
  switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
      return true;
    default:
      return false;
  }
}

// SQLite calls this for each action it meets while compiling, so one statement can set several
// flags, and a flag once set stays set. Answering SQLITE_OK lets the compilation go on: this
// observes and denies nothing.
int record(void* state, int action, const char* /*name*/, const char* /*detail*/,
           const char* /*database*/, const char* /*trigger*/) {
  auto& seen = *static_cast<Actions*>(state);
  seen.outside = seen.outside || action == SQLITE_ATTACH || action == SQLITE_DETACH;
  seen.schema = seen.schema || changesSchema(action);
  seen.rows =
      seen.rows || action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
  return SQLITE_OK;
}

// The authorizer is the connection's for as long as this lives.
class AuthorizerScope {
 public:
  AuthorizerScope(sqlite3* connection, Actions& seen) : connection_(connection) {
    sqlite3_set_authorizer(connection, record, &seen);
  }
  AuthorizerScope(const AuthorizerScope&) = delete;
  AuthorizerScope& operator=(const AuthorizerScope&) = delete;
  ~AuthorizerScope() { sqlite3_set_authorizer(connection_, nullptr, nullptr); }

 private:
  sqlite3* connection_;
};

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

QueryKind sqliteQueryKind(sqlite3* connection, const std::string& sql, const std::string& context) {
  Actions seen;
  sqlite3_stmt* raw = nullptr;
  int result = SQLITE_OK;
  {
    // The inner block ends the scope right after the prepare: the callback holds a pointer to the
    // local record, which must not be used once this function has returned.
    const AuthorizerScope scope(connection, seen);
    result = sqlite3_prepare_v2(connection, sql.c_str(), -1, &raw, nullptr);
  }
  const std::unique_ptr<sqlite3_stmt, Finalizer> statement(raw);
  if (result != SQLITE_OK) raiseEngineFailure(result, connection, context);
  // Creating a table also inserts into the schema table: the wider kind wins.
  if (seen.outside) return QueryKind::ReachesOutside;
  if (seen.schema) return QueryKind::ChangesSchema;
  if (seen.rows) return QueryKind::ChangesRows;
  // A text of blanks or comments prepares to a null statement with SQLITE_OK, hence the null test.
  // A plain BEGIN counts as read-only but has no columns, so it gives Other; SELECT 1 has one
  // column and gives ReadsRows.
  if (statement && sqlite3_stmt_readonly(raw) != 0 && sqlite3_column_count(raw) > 0) {
    return QueryKind::ReadsRows;
  }
  return QueryKind::Other;
}

}  // namespace vantrel::database
