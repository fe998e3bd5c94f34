#pragma once

#include "owned_variant.h"

struct sqlite3_stmt;

namespace fake_dao {

// The value of a column of the current row as the engine types it: by the column's
// declared type, as the file's field types map to variants, else by the value's storage
// class.
OwnedVariant columnValue(sqlite3_stmt* statement, int column);

}  // namespace fake_dao
