#include "database/engine/sqlite/sqlite_stored_query.h"

#include <sqlite3.h>

#include <string>

#include "database/engine/database_exception.h"
#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"
#include "database/engine/sqlite/sqlite_query_kind.h"
#include "database/engine/sqlite/sqlite_row_set.h"

namespace vantrel::database {
namespace {

// The SQL text of a stored query, an engine text.
std::string lookUp(SqliteConnection& connection, const std::string& name) {
  const std::string context = "Cannot look up the stored query " + quoted(name);
  Statement lookup;
  lookup.prepare(connection, "SELECT Sql FROM StoredQuery WHERE Name = ?1", context);
  sqlite3_stmt* statement = lookup.get();
  // Index 0 is ?1 in the SQL, since bindText adds the one.
  const int bound = bindText(statement, 0, engineText(name));
  if (bound != SQLITE_OK) raiseEngineFailure(bound, connection.handle(), context);
  // No second step is taken: if several rows had this name, only the first would be used.
  const int result = sqlite3_step(statement);
  if (result == SQLITE_DONE) {
    throw DatabaseException("The stored query " + quoted(name) + " is not in the database " +
                            quoted(connection.path()) + ".");
  }
  if (result != SQLITE_ROW) raiseEngineFailure(result, connection.handle(), context);
  const auto* text = sqlite3_column_text(statement, 0);
  // A null pointer can be an SQL null or exhausted memory. This raises the latter, so the test
  // below sees only a real null.
  checkColumnMemory(statement, text);
  if (text == nullptr) throw DatabaseException(context + ": its text is null.");
  // The characters belong to the statement, which is finalized when this function ends, so the
  // return value has to be a copy.
  return reinterpret_cast<const char*>(text);
}

}  // namespace

SqliteStoredQuery::SqliteStoredQuery(SqliteConnection& connection, const std::string& name)
    : connection_(connection),
      name_(name),
      sql_(lookUp(connection, name)),
      hostSql_(hostText(sql_)) {
  statement_->prepare(connection, sql_, "Cannot prepare the stored query " + quoted(name));
}

// The statement for the stored query's own binding and running: reset once a row set that
// ran it is gone, prepared anew with the values while one still holds it.
Statement& SqliteStoredQuery::ownStatement() {
  if (statement_.use_count() > 1 && statement_->isOpen()) {
    auto fresh = std::make_shared<Statement>();
    const std::string context = "Cannot prepare the stored query " + quoted(name_);
    fresh->prepare(connection_, sql_, context);
    const int bound = bindAll(fresh->get(), values_);
    if (bound != SQLITE_OK) raiseEngineFailure(bound, connection_.handle(), context);
    statement_ = std::move(fresh);
  } else if (lent_) {
    sqlite3_reset(statement_->get());
  }
  lent_ = false;
  return *statement_;
}

void SqliteStoredQuery::setParamValue(int index, const std::string& text) {
  std::string value = engineText(text);
  const int result = bindText(ownStatement().get(), index, value);
  if (result == SQLITE_RANGE) {
    throw DatabaseException("The stored query " + quoted(name_) + " has no parameter " +
                            std::to_string(index) + ".");
  }
  if (result != SQLITE_OK) {
    raiseEngineFailure(result, connection_.handle(),
                       "Cannot set a parameter of the stored query " + quoted(name_));
  }
  const auto position = static_cast<std::size_t>(index);
  if (values_.size() <= position) values_.resize(position + 1);
  values_[position] = std::move(value);
}

void SqliteStoredQuery::execute() {
  const std::string what = "The stored query " + quoted(name_);
  Statement& statement = ownStatement();
  if (const auto unset = parameterWithoutValue(statement.get(), values_)) {
    throw DatabaseException(what + " has no value for its parameter " + quoted(*unset) + ".");
  }
  if (sqlite3_column_count(statement.get()) != 0) {
    throw DatabaseException(what + " selects rows; only an action query can be executed.");
  }
  connection_.transaction().run(statement, what + " failed");
}

std::unique_ptr<RowSet> SqliteStoredQuery::openRowSet() {
  std::string source = "the stored query " + quoted(name_);
  if (statement_.use_count() > 1 || !statement_->isOpen()) {
    return std::make_unique<SqliteRowSet>(connection_, sql_, values_, std::move(source));
  }
  ownStatement();  // reset, should an earlier row set have run it
  lent_ = true;
  return std::make_unique<SqliteRowSet>(connection_, statement_, values_, std::move(source));
}

// Distinct parameters, as they are bound: ?1 used twice is one.
int SqliteStoredQuery::parameterCount() const {
  return sqlite3_bind_parameter_count(statement_->get());
}

QueryKind SqliteStoredQuery::kind() const {
  return sqliteQueryKind(connection_.handle(), sql_,
                         "Cannot prepare the stored query " + quoted(name_));
}

}  // namespace vantrel::database
