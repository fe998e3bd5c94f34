#pragma once

#include "database/engine/variant.h"

struct sqlite3_stmt;

namespace vantrel::database {

// The value of a column of the current row: its variant type decided by the column's
// declared type (first matching rule), else, and for a value that does not fit that type,
// by the value's storage class.
Variant fieldValue(sqlite3_stmt* statement, int column);

}  // namespace vantrel::database
