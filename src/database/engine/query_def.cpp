/*
 * Passes the calls on to the StoredQuery that the connection opened. Most go through query(),
 * which throws when nothing is open or the database closed it.
 */
#include "database/engine/query_def.h"

#include "database/engine/database.h"
#include "database/engine/database_exception.h"

namespace vantrel::database {

void QueryDef::open(const std::string& name) {
  close();
  query_ = database_.connection().openStoredQuery(name);
  // Set only after a successful open; a failing one leaves the query closed and the former name in
  // place.
  name_ = name;
}

void QueryDef::close() noexcept { query_.reset(); }

// Gives a reference to a lasting empty string when closed, where the calls below throw.
const std::string& QueryDef::sql() const {
  static const std::string none;
  return isOpen() ? query_->sql() : none;
}

void QueryDef::setParamValue(int index, const std::string& text) {
  query().setParamValue(index, text);
}

void QueryDef::execute() { query().execute(); }

int QueryDef::parameterCount() const { return query().parameterCount(); }

QueryKind QueryDef::kind() const { return query().kind(); }

StoredQuery& QueryDef::query() const {
  if (!isOpen()) throw DatabaseException("The stored query is not open.");
  return *query_;
}

}  // namespace vantrel::database
