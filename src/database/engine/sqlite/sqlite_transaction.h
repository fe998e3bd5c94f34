#pragma once

#include <string>

#include "database/engine/backend.h"
#include "database/engine/sqlite/statement.h"

namespace vantrel::database {

class SqliteConnection;

// How a connection's executions are committed.
//
// Together, they share one transaction with a savepoint each: one commit for many. A
// failing execution takes back only its own changes and commits those before it. A failure
// that ends the whole transaction takes those with it: where the statement chose that (a
// constraint's ROLLBACK), TransactionEnded is raised, for the caller to run them again each
// on its own; where the file could not take the writes (a full disk, an I/O error), the
// file stays as it was before the transaction, as it does when a commit fails.
//
// Each on its own, every execution is a transaction of its own, committed as it succeeds.
class Transaction {
 public:
  Transaction(SqliteConnection& connection, Commits commits)
      : connection_(connection), commits_(commits) {}

  // Runs the action to its end; a failure is raised with the context once what it keeps is
  // committed.
  void run(Statement& action, const std::string& context);

 private:
  void runTogether(Statement& action, const std::string& context);
  void runOnItsOwn(Statement& action, const std::string& context);
  void begin(const std::string& context);
  void control(Statement& statement, const std::string& context);
  // What the failure's description adds: nothing when the executions before it are kept.
  std::string keepExecutionsBefore(const std::string& context);
  std::string commit();
  // Rolls back, so that the file is as it was before the transaction; gives the reason.
  std::string abandon();

  SqliteConnection& connection_;
  Commits commits_;
  Statement savepoint_;
  Statement release_;
  Statement rollbackTo_;
  bool anyDone_ = false;  // since the transaction began
};

}  // namespace vantrel::database
