#pragma once

#include <string>

#include "database/engine/query_kind.h"

struct sqlite3;

namespace vantrel::database {

// The kind of one statement, from what SQLite's authorizer sees while it is prepared; the
// statement is not run. Fails as preparing it would.
QueryKind sqliteQueryKind(sqlite3* connection, const std::string& sql, const std::string& context);

}  // namespace vantrel::database
