/*
 * Turns SQLite result codes into exceptions: std::bad_alloc for exhausted memory, otherwise
 * DatabaseException with context and message.
 */
#include "database/engine/sqlite/sqlite_failure.h"

#include <sqlite3.h>

#include <new>

#include "database/engine/database_exception.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::database {

void raiseEngineFailure(int resultCode, const std::string& context, const std::string& message) {
  // Extended result codes carry the primary code in their low byte.
  if ((resultCode & 0xFF) == SQLITE_NOMEM) throw std::bad_alloc();
  throw DatabaseException(context + ": " + hostText(message) + ".");
}

void raiseEngineFailure(int resultCode, sqlite3* connection, const std::string& context) {
  raiseEngineFailure(resultCode, context, sqlite3_errmsg(connection));
}

void checkColumnMemory(sqlite3_stmt* statement, const void* data) {
  // A null pointer is also normal for a null value or an empty blob, so the error code must
  // confirm the failure.
  if (data == nullptr && sqlite3_errcode(sqlite3_db_handle(statement)) == SQLITE_NOMEM) {
    throw std::bad_alloc();
  }
}

}  // namespace vantrel::database
