/*
 * Gathers executions in one open transaction and wraps each in a savepoint. The first run begins
 * the transaction and later ones join it. A success releases the savepoint and records the
 * execution, but commits nothing, so the transaction is still open when run returns. A failure
 * takes back its own changes, settles the earlier executions by a commit or by applying the
 * recorded ones again, and then raises.
 */
#include "database/engine/sqlite/sqlite_transaction.h"

#include <sqlite3.h>

#include <utility>

#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"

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

}  // namespace

void Transaction::run(Statement& action, Execution execution, const std::string& context) {
  begin(context);
  control(savepoint_, context);
  const int result = runToEnd(action.get());
  if (result == SQLITE_DONE) {
    // Releasing this inner savepoint merges its changes into the open transaction. The execution
    // is recorded only after that, so the list holds no failed one.
    control(release_, context);
    done_.push_back(std::move(execution));
    return;
  }
  // Copied before the rollback and commit that follow, which would replace the connection's last
  // message.
  std::string message = sqlite3_errmsg(connection_.handle());
  message += keepExecutionsBefore(context);
  raiseEngineFailure(result, context, message);
}

void Transaction::begin(const std::string& context) {
  sqlite3* connection = connection_.handle();
  if (inTransaction(connection)) return;
  // IMMEDIATE takes the write lock now, so a locked file fails here, before the action has run.
  const int result = exec(connection, "BEGIN IMMEDIATE");
  if (result != SQLITE_OK) raiseEngineFailure(result, connection, context);
  // Executions of an earlier transaction must not be applied again as part of this one.
  done_.clear();
  if (!savepoint_.isOpen()) {
    savepoint_.prepare(connection_, "SAVEPOINT execution", context);
    release_.prepare(connection_, "RELEASE execution", context);
    rollbackTo_.prepare(connection_, "ROLLBACK TO execution", context);
  }
}

void Transaction::control(Statement& statement, const std::string& context) {
  const int result = runToEnd(statement.get());
  if (result != SQLITE_DONE) raiseEngineFailure(result, connection_.handle(), context);
}

std::string Transaction::keepExecutionsBefore(const std::string& context) {
  // Some failures end the whole transaction, and the savepoint with it.
  if (!inTransaction(connection_.handle())) return applyAgain(context);
  // ROLLBACK TO undoes the changes but leaves the savepoint itself in place, so the release is
  // needed as well.
  control(rollbackTo_, context);
  control(release_, context);
  return commit();
}

std::string Transaction::commit() {
  // Read first, because abandon empties the list. Without earlier executions a failed commit loses
  // nothing, and the description gets no addition.
  const bool anyDone = !done_.empty();
  if (exec(connection_.handle(), "COMMIT") == SQLITE_OK) {
    done_.clear();
    return {};
  }
  std::string reason = abandon();
  return anyDone ? reason : std::string();
}

std::string Transaction::abandon() {
  sqlite3* connection = connection_.handle();
  std::string text = ". The executions before it were not committed: ";
  // The message is read before the ROLLBACK, which would replace it.
  text += sqlite3_errmsg(connection);
  if (inTransaction(connection)) exec(connection, "ROLLBACK");
  done_.clear();
  return text;
}

std::string Transaction::applyAgain(const std::string& context) {
  if (done_.empty()) return {};
  sqlite3* connection = connection_.handle();
  int result = exec(connection, "BEGIN IMMEDIATE");
  try {
    Statement statement;
    const std::string* prepared = nullptr;
    for (const Execution& execution : done_) {
      if (result != SQLITE_OK) break;
      // Compares addresses, not characters: the executions of one stored query share their text.
      // Three in a row with texts A, A, B cause two prepares.
      if (execution.sql.get() != prepared) {
        statement.prepare(connection_, *execution.sql, context);
        prepared = execution.sql.get();
      }
      // bindAll skips unset values, so without this a value of the previous execution would stay
      // bound where this one means null.
      sqlite3_clear_bindings(statement.get());
      result = bindAll(statement.get(), execution.values);
      if (result == SQLITE_OK) result = runToEnd(statement.get());
      // SQLITE_DONE is the success of a run; as SQLITE_OK it lets the loop go on and the commit
      // follow.
      if (result == SQLITE_DONE) result = SQLITE_OK;
    }
  } catch (...) {
    if (inTransaction(connection)) exec(connection, "ROLLBACK");
    done_.clear();
    throw;
  }
  return result == SQLITE_OK ? commit() : abandon();
}

}  // namespace vantrel::database
