#include "database/engine/query_def.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine_failure.h"
#include "database/engine/sqlite_query_kind.h"

namespace vantrel::database {
namespace {

// The SQL text of a stored query.
std::string lookUp(Database& database, const std::string& name) {
  const std::string context = "Cannot look up the stored query " + quoted(name);
  Statement lookup;
  lookup.prepare(database, "SELECT Sql FROM StoredQuery WHERE Name = ?1", context);
  sqlite3_stmt* statement = lookup.get();
  const int bound =
      sqlite3_bind_text64(statement, 1, name.data(), name.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (bound != SQLITE_OK) raiseEngineFailure(bound, database.connection(), context);
  const int result = sqlite3_step(statement);
  if (result == SQLITE_DONE) {
    throw DatabaseException("The stored query " + quoted(name) + " is not in the database " +
                            quoted(database.path()) + ".");
  }
  if (result != SQLITE_ROW) raiseEngineFailure(result, database.connection(), context);
  const auto* text = sqlite3_column_text(statement, 0);
  checkColumnMemory(statement, text);
  if (text == nullptr) throw DatabaseException(context + ": its text is null.");
  return reinterpret_cast<const char*>(text);
}

}  // namespace

void QueryDef::open(const std::string& name) {
  close();
  if (JetDatabase* jet = database_.jet()) {
    jet_ = jet->openQueryDef(name);
    name_ = name;
    sql_.clear();
    return;
  }
  std::string sql = lookUp(database_, name);
  statement_.prepare(database_, sql, "Cannot prepare the stored query " + quoted(name));
  name_ = name;
  sql_ = std::move(sql);
}

void QueryDef::close() noexcept {
  statement_.finalize();
  jet_.reset();
}

bool QueryDef::isOpen() const { return statement_.isOpen() || (jet_ != nullptr && jet_->isOpen()); }

void QueryDef::setParamValue(int index, const std::string& text) {
  checkOpen();
  if (jet_ != nullptr) {
    jet_->setParamValue(index, text);
    return;
  }
  const int result = sqlite3_bind_text64(statement_.get(), index + 1, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
  if (result == SQLITE_RANGE) {
    throw DatabaseException("The stored query " + quoted(name_) + " has no parameter " +
                            std::to_string(index) + ".");
  }
  if (result != SQLITE_OK) {
    raiseEngineFailure(result, database_.connection(),
                       "Cannot set a parameter of the stored query " + quoted(name_));
  }
}

void QueryDef::execute() {
  checkOpen();
  if (jet_ != nullptr) {
    jet_->execute();
    return;
  }
  database_.runAtomically(statement_, "The stored query " + quoted(name_) + " failed");
}

int QueryDef::parameterCount() const {
  checkOpen();
  if (jet_ != nullptr) return jet_->parameterCount();
  return sqlite3_bind_parameter_count(statement_.get());
}

QueryKind QueryDef::kind() const {
  checkOpen();
  if (jet_ != nullptr) return jet_->kind();
  return sqliteQueryKind(database_.connection(), sql_,
                         "Cannot prepare the stored query " + quoted(name_));
}

void QueryDef::checkOpen() const {
  if (!isOpen()) throw DatabaseException("The stored query is not open.");
}

}  // namespace vantrel::database
