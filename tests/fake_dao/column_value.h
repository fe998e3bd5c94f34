#pragma once

#include "owned_variant.h"

struct sqlite3_stmt;

namespace fake_dao {

// The value of a column of the current row as the engine types it: by the column's
// declared type, as the file's field types map to variants, else by the value's storage
// class. A Jet field holds only values of its type; these SQLite images can hold others,
// which go by their storage class, as the library's SQLite backend reads them. Where it
// knowingly differs from that backend: a currency or single value beyond the field's range
// is Jet's overflow error (VT_ERROR here until it is read), not a double.
OwnedVariant columnValue(sqlite3_stmt* statement, int column);

}  // namespace fake_dao
