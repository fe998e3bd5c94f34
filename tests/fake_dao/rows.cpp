/*
 * Reads a statement's whole result into memory and guards access to it by position. After read the
 * position is 0, so the first row is current, or none when the result is empty.
 */
#include "rows.h"

#include <sqlite3.h>

#include "column_value.h"
#include "dao_error.h"

namespace fake_dao {

std::shared_ptr<Rows> Rows::read(std::shared_ptr<Connection> connection,
                                 const Statement& statement) {
  auto rows = std::make_shared<Rows>();
  sqlite3_stmt* handle = statement.get();
  const int columns = sqlite3_column_count(handle);
  for (int column = 0; column < columns; ++column) {
    rows->names.push_back(widen(sqlite3_column_name(handle, column)));
  }
  int status = SQLITE_ROW;
  while ((status = sqlite3_step(handle)) == SQLITE_ROW) {
    std::vector<OwnedVariant> row;
    for (int column = 0; column < columns; ++column) row.push_back(columnValue(handle, column));
    rows->values.push_back(std::move(row));
  }
  // A failure partway raises and drops the rows read so far. The connection is moved into the
  // result only after this use.
  if (status != SQLITE_DONE) connection->raiseFailure(error::kQueryFailed);
  rows->connection = std::move(connection);
  return rows;
}

void Rows::checkOpen() const {
  if (closed) raise(error::kObjectClosed, L"The record set is closed.");
  connection->checkOpen();
}

// With no rows, bof and eof are both true.
bool Rows::bof() const { return values.empty() || position < 0; }
bool Rows::eof() const { return values.empty() || position >= count(); }

const VARIANT& Rows::value(std::size_t column) const {
  checkOpen();
  if (bof() || eof()) raise(error::kNoCurrentRecord, L"There is no current record.");
  const VARIANT& found = values[static_cast<std::size_t>(position)][column].get();
  // Raised on reading the value, so other columns and rows stay readable.
  if (found.vt == VT_ERROR) raise(error::kOverflow, L"Numeric field overflow.");
  return found;
}

}  // namespace fake_dao
