/*
 * Spreads one transaction over a list of SQLite connections by sending each of them the same
 * BEGIN, COMMIT or ROLLBACK. The flag inTransaction_ holds what the callers asked for, while
 * SQLite's autocommit state tells what a connection is really in; the two can differ after a
 * failure.
 */
#include "workspace.h"

#include <sqlite3.h>

#include <algorithm>

#include "dao_error.h"

namespace fake_dao {
namespace {

void exec(const Connection& connection, const char* sql) {
  if (sqlite3_exec(connection.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    connection.raiseFailure(error::kQueryFailed);
  }
}

bool inTransaction(const Connection& connection) {
  return sqlite3_get_autocommit(connection.handle()) == 0;
}

}  // namespace

void Workspace::add(Connection& connection) {
  // A late connection gets its BEGIN before it is listed, so one whose BEGIN raises stays off the
  // list.
  if (inTransaction_) exec(connection, "BEGIN");
  connections_.push_back(&connection);
}

void Workspace::remove(const Connection& connection) noexcept {
  std::erase(connections_, &connection);
}

void Workspace::beginTrans() {
  if (inTransaction_) {
    raise(error::kTransaction, L"This engine runs one transaction at a time.");
  }
  for (Connection* connection : connections_) exec(*connection, "BEGIN");
  inTransaction_ = true;
}

void Workspace::commitTrans() {
  checkInTransaction();
  for (Connection* connection : connections_) {
    // Connections that a failed commit had already committed are skipped when commit or rollback
    // is called again.
    if (inTransaction(*connection)) exec(*connection, "COMMIT");
  }
  inTransaction_ = false;
}

void Workspace::rollback() {
  checkInTransaction();
  for (Connection* connection : connections_) {
    if (inTransaction(*connection)) exec(*connection, "ROLLBACK");
  }
  inTransaction_ = false;
}

void Workspace::checkInTransaction() const {
  if (!inTransaction_) {
    raise(error::kTransaction,
          L"There is no transaction to commit or roll back: BeginTrans was not called.");
  }
}

}  // namespace fake_dao
