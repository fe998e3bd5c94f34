#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/sqlite/sqlite_text.h"
#include "database/engine/sqlite/statement.h"

namespace vantrel::database {

class SqliteConnection;

// One execution of an action statement: its text and the values bound to it.
struct Execution {
  std::shared_ptr<const std::string> sql;
  ParameterValues values;
};

// The executions of a connection share one transaction, a savepoint each: one commit for
// many executions. A failing execution takes back only its own changes and commits those
// before it; when the failure ends the whole transaction, the executions before it are
// applied again in a new one and committed. Where that commit fails too, the file is left
// as it was before the transaction.
class Transaction {
 public:
  explicit Transaction(SqliteConnection& connection) : connection_(connection) {}

  // Runs the action to its end; a failure is raised with the context once what succeeded
  // before it is committed.
  void run(Statement& action, Execution execution, const std::string& context);

 private:
  void begin(const std::string& context);
  void control(Statement& statement, const std::string& context);
  // What the failure's description adds: nothing when the executions before it are kept.
  std::string keepExecutionsBefore(const std::string& context);
  std::string commit();
  std::string applyAgain(const std::string& context);
  // Rolls back, so that the file is as it was before the transaction; gives the reason.
  std::string abandon();

  SqliteConnection& connection_;
  Statement savepoint_;
  Statement release_;
  Statement rollbackTo_;
  std::vector<Execution> done_;  // since the transaction began
};

}  // namespace vantrel::database
