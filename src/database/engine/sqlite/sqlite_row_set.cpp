#include "database/engine/sqlite/sqlite_row_set.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <new>
#include <utility>

#include "database/engine/database_exception.h"
#include "database/engine/sqlite/field_value.h"
#include "database/engine/sqlite/sqlite_connection.h"
#include "database/engine/sqlite/sqlite_failure.h"

namespace vantrel::database {
namespace {

// Both texts must end together: "Name" against "NAME" is equal, while "Name" against "Names" stops
// at 4 of 5 characters and is not. The casts keep bytes above 127 from reaching tolower as
// negative numbers, which it does not accept.
bool equalsIgnoringCase(const char* a, const std::string& b) {
  std::size_t i = 0;
  for (; a[i] != '\0' && i < b.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return a[i] == '\0' && i == b.size();
}

// ASCII reads the same in every code page and in UTF-8.
bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

SqliteRowSet::SqliteRowSet(SqliteConnection& connection, const std::string& sql,
                           const ParameterValues& values, std::string source)
    : statement_(std::make_shared<Statement>()), source_(std::move(source)) {
  const std::string context = "Cannot open " + source_;
  statement_->prepare(connection, sql, context);
  start(connection, values, context);
}

SqliteRowSet::SqliteRowSet(SqliteConnection& connection, std::shared_ptr<Statement> prepared,
                           const ParameterValues& values, std::string source)
    : statement_(std::move(prepared)), source_(std::move(source)) {
  start(connection, values, "Cannot open " + source_);
}

void SqliteRowSet::start(SqliteConnection& connection, const ParameterValues& values,
                         const std::string& context) {
  if (const auto unset = parameterWithoutValue(statement_->get(), values)) {
    throw DatabaseException(context + ": it has no value for its parameter " + quoted(*unset) +
                            ".");
  }
  const int bound = bindAll(statement_->get(), values);
  if (bound != SQLITE_OK) raiseEngineFailure(bound, connection.handle(), context);
  // Read once here rather than for every value of every row.
  const int count = sqlite3_column_count(statement_->get());
  declared_.reserve(static_cast<std::size_t>(count));
  for (int column = 0; column < count; ++column) {
    declared_.push_back(declaredVarType(statement_->get(), column));
  }
  step();
}

void SqliteRowSet::moveFirst() {
  // The first row is current after open; running the query again would cost a second run.
  if (atFirst_) return;
  sqlite3_reset(statement_->get());
  step();
  atFirst_ = true;
}

// Moving on from the last row is allowed and reaches the end; one more move raises the exception
// for a missing row.
void SqliteRowSet::moveNext() {
  checkCurrentRow();
  step();
  atFirst_ = false;
}

Variant SqliteRowSet::fieldValue(const std::string& name) const {
  checkCurrentRow();
  sqlite3_stmt* statement = statement_->get();
  std::string converted;
  const std::string& engineName = isAscii(name) ? name : (converted = engineText(name));
  const int count = sqlite3_column_count(statement);
  for (int column = 0; column < count; ++column) {
    const char* columnName = sqlite3_column_name(statement, column);
    if (columnName == nullptr) throw std::bad_alloc();
    if (equalsIgnoringCase(columnName, engineName)) {
      return database::fieldValue(statement, column, declared_[static_cast<std::size_t>(column)]);
    }
  }
  throw DatabaseException("Field " + quoted(name) + " is not in " + source_ + ".");
}

std::vector<std::string> SqliteRowSet::fieldNames() const {
  sqlite3_stmt* statement = statement_->get();
  std::vector<std::string> names;
  const int count = sqlite3_column_count(statement);
  for (int column = 0; column < count; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    if (name == nullptr) throw std::bad_alloc();
    names.push_back(hostText(name));
  }
  return names;
}

void SqliteRowSet::step() {
  const int result = sqlite3_step(statement_->get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    atEnd_ = true;
    raiseEngineFailure(result, sqlite3_db_handle(statement_->get()),
                       "Cannot read the rows of " + source_);
  }
  atEnd_ = result == SQLITE_DONE;
}

void SqliteRowSet::checkCurrentRow() const {
  if (atEnd_) throw DatabaseException("No current row in " + source_ + ".");
}

}  // namespace vantrel::database
