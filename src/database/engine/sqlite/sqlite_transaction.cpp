#include "database/engine/sqlite/sqlite_transaction.h"

#include <sqlite3.h>

#include <utility>

#include "database/engine/database_exception.h"
#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"
#include "database/engine/sqlite/sqlite_text.h"

namespace vantrel::database {
namespace {

int exec(sqlite3* connection, const char* sql) {
  return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

// SQLite turns autocommit off while a transaction is open. The engine is asked each time because a
// failing statement may have ended the transaction by itself.
bool inTransaction(sqlite3* connection) { return sqlite3_get_autocommit(connection) == 0; }

// Steps to the end; gives the last result.
int runToEnd(sqlite3_stmt* statement) {
  int result = SQLITE_ROW;
  while (result == SQLITE_ROW) result = sqlite3_step(statement);
  // Makes the statement ready for its next run; the bindings stay.
  sqlite3_reset(statement);
  return result;
}

// The failure ended the transaction and took the executions before it along.
[[noreturn]] void raiseEnded(int failure, const std::string& context, const std::string& message) {
  // What the statement chose happens again when they run each on its own: that run gives
  // what they leave.
  if ((failure & 0xFF) == SQLITE_CONSTRAINT) {
    throw TransactionEnded(context + ": " + hostText(message) + ".");
  }
  // A file that could not take the writes would not take them again.
  raiseEngineFailure(failure, context, message + ". The executions before it were not committed");
}

}  // namespace

void Transaction::run(Statement& action, const std::string& context) {
  if (commits_ == Commits::Together) {
    runTogether(action, context);
  } else {
    runOnItsOwn(action, context);
  }
}

void Transaction::runTogether(Statement& action, const std::string& context) {
  begin(context);
  if (!savepoint_.isOpen()) {
    savepoint_.prepare(connection_, "SAVEPOINT execution", context);
    release_.prepare(connection_, "RELEASE execution", context);
    rollbackTo_.prepare(connection_, "ROLLBACK TO execution", context);
  }
  control(savepoint_, context);
  const int result = runToEnd(action.get());
  if (result == SQLITE_DONE) {
    control(release_, context);
    anyDone_ = true;
    return;
  }
  sqlite3* connection = connection_.handle();
  const std::string message = sqlite3_errmsg(connection);
  if (!inTransaction(connection) && std::exchange(anyDone_, false)) {
    raiseEnded(result, context, message);
  }
  raiseEngineFailure(result, context, message + keepExecutionsBefore(context));
}

// A transaction around the one execution: without it, a statement failing by FAIL would
// keep the rows it changed before.
void Transaction::runOnItsOwn(Statement& action, const std::string& context) {
  begin(context);
  sqlite3* connection = connection_.handle();
  int result = runToEnd(action.get());
  if (result == SQLITE_DONE) result = exec(connection, "COMMIT");
  if (result == SQLITE_OK) return;
  const std::string message = sqlite3_errmsg(connection);
  if (inTransaction(connection)) exec(connection, "ROLLBACK");
  raiseEngineFailure(result, context, message);
}

void Transaction::begin(const std::string& context) {
  sqlite3* connection = connection_.handle();
  if (inTransaction(connection)) return;
  const int result = exec(connection, "BEGIN IMMEDIATE");
  if (result != SQLITE_OK) raiseEngineFailure(result, connection, context);
  anyDone_ = false;
}

void Transaction::control(Statement& statement, const std::string& context) {
  const int result = runToEnd(statement.get());
  if (result != SQLITE_DONE) raiseEngineFailure(result, connection_.handle(), context);
}

std::string Transaction::keepExecutionsBefore(const std::string& context) {
  // Nothing went before it where the failure ended the transaction.
  if (!inTransaction(connection_.handle())) return {};
  control(rollbackTo_, context);
  control(release_, context);
  return commit();
}

std::string Transaction::commit() {
  const bool anyDone = std::exchange(anyDone_, false);
  if (exec(connection_.handle(), "COMMIT") == SQLITE_OK) return {};
  std::string reason = abandon();
  return anyDone ? reason : std::string();
}

std::string Transaction::abandon() {
  sqlite3* connection = connection_.handle();
  std::string text = ". The executions before it were not committed: ";
  text += sqlite3_errmsg(connection);
  if (inTransaction(connection)) exec(connection, "ROLLBACK");
  return text;
}

}  // namespace vantrel::database
