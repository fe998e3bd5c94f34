/*
 * Reads rows from one of two sources: a Jet row set when jet_ is set, otherwise an SQLite
 * statement. Opening closes both sources first and then fills one. On the SQLite side start()
 * prepares and steps at once, so that a row is current or atEnd_ is set before the caller asks.
 * step() alone decides atEnd_, while atFirst_ records that the statement still stands where its
 * run began.
 */
#include "database/engine/recordset.h"

#include <sqlite3.h>

#include <cctype>
#include <new>
#include <utility>

#include "database/engine/database.h"
#include "database/engine/database_exception.h"
#include "database/engine/engine_failure.h"
#include "database/engine/field_value.h"
#include "database/engine/query_def.h"

namespace vantrel::database {
namespace {

bool equalsIgnoringCase(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != '\0' && i < b.size(); ++i) {
    // The casts are needed because std::tolower is undefined for negative char values, which bytes
    // of non-ASCII text can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  // Both must end together, so "Name" does not match "Name2".
  return a[i] == '\0' && i == b.size();
}

}  // namespace

void Recordset::open(const std::string& sql) {
  close();
  if (JetDatabase* jet = database_.jet()) {
    jet_ = jet->openRecordset(sql);
    return;
  }
  start(sql, "the query " + quoted(sql));
}

void Recordset::open(const QueryDef& query) {
  close();
  if (query.jet_ != nullptr && query.jet_->isOpen()) {
    jet_ = query.jet_->openRecordset();
    return;
  }
  start(query.sql(), "the stored query " + quoted(query.name()));
}

void Recordset::close() noexcept {
  statement_.finalize();
  jet_.reset();
}

bool Recordset::isOpen() const {
  return statement_.isOpen() || (jet_ != nullptr && jet_->isOpen());
}

void Recordset::start(const std::string& sql, std::string source) {
  // Set before preparing, because the messages of this call and of later failures name the source.
  source_ = std::move(source);
  statement_.prepare(database_, sql, "Cannot open " + source_);
  step();
  // Also true for an empty result, so that moveFirst() on it does not run the query again.
  atFirst_ = true;
}

bool Recordset::isEOF() const {
  checkOpen();
  if (jet_ != nullptr) return jet_->isEOF();
  return atEnd_;
}

void Recordset::moveFirst() {
  checkOpen();
  if (jet_ != nullptr) {
    jet_->moveFirst();
    return;
  }
  // The first row is current after open; running the query again would cost a second run.
  if (atFirst_) return;
  // A reset keeps the bound parameter values, so the new run uses the same ones.
  sqlite3_reset(statement_.get());
  step();
  atFirst_ = true;
}

void Recordset::moveNext() {
  if (jet_ != nullptr) {
    checkOpen();
    jet_->moveNext();
    return;
  }
  // Refuses to move past the end: sqlite3_step after SQLITE_DONE can start the statement over and
  // make the first row current again.
  checkCurrentRow();
  step();
  atFirst_ = false;
}

Variant Recordset::getFieldValue(const std::string& name) const {
  if (jet_ != nullptr) {
    checkOpen();
    return jet_->fieldValue(name);
  }
  checkCurrentRow();
  sqlite3_stmt* statement = statement_.get();
  const int count = sqlite3_column_count(statement);
  for (int column = 0; column < count; ++column) {
    const char* columnName = sqlite3_column_name(statement, column);
    // The index is in range, so a null name means that SQLite ran out of memory.
    if (columnName == nullptr) throw std::bad_alloc();
    // When several columns share a name, the leftmost one wins.
    if (equalsIgnoringCase(columnName, name)) return fieldValue(statement, column);
  }
  throw DatabaseException("Field " + quoted(name) + " is not in " + source_ + ".");
}

std::vector<std::string> Recordset::fieldNames() const {
  // Being open is enough here: the column names belong to the statement, so they are available for
  // an empty result and after the last row.
  checkOpen();
  if (jet_ != nullptr) return jet_->fieldNames();
  sqlite3_stmt* statement = statement_.get();
  std::vector<std::string> names;
  const int count = sqlite3_column_count(statement);
  for (int column = 0; column < count; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    if (name == nullptr) throw std::bad_alloc();
    names.emplace_back(name);
  }
  return names;
}

void Recordset::step() {
  const int result = sqlite3_step(statement_.get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    // Set before raising, so that after a failure no row counts as current and field reads are
    // refused.
    atEnd_ = true;
    raiseEngineFailure(result, sqlite3_db_handle(statement_.get()),
                       "Cannot read the rows of " + source_);
  }
  atEnd_ = result == SQLITE_DONE;
}

void Recordset::checkOpen() const {
  if (!isOpen()) throw DatabaseException("The row set is not open.");
}

void Recordset::checkCurrentRow() const {
  // Comes first so that a closed row set is reported as closed and not as having no current row.
  checkOpen();
  if (atEnd_) throw DatabaseException("No current row in " + source_ + ".");
}

}  // namespace vantrel::database
