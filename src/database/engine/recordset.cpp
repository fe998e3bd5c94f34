#include "database/engine/recordset.h"

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/query_def.h"

namespace vantrel::database {

void Recordset::open(const std::string& sql) {
  close();
  rows_ = database_.connection().openRowSet(sql);
}

void Recordset::open(const QueryDef& query) {
  close();
  rows_ = query.query().openRowSet();
}

RowSet& Recordset::rows() const {
  if (!isOpen()) throw DatabaseException("The row set is not open.");
  return *rows_;
}

}  // namespace vantrel::database
