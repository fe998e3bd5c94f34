#pragma once

#include "database/engine/variant.h"

struct sqlite3_stmt;

namespace vantrel::database {

// The variant type a column's declared type asks for (first matching rule); empty when no
// rule matches or none is declared. Fixed for a prepared statement.
VarType declaredVarType(sqlite3_stmt* statement, int column);

// The value of a column of the current row: its variant type the declared one, else, and for
// a value that does not fit that type, decided by the value's storage class.
Variant fieldValue(sqlite3_stmt* statement, int column, VarType declared);

}  // namespace vantrel::database
