#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vantrel::database {

// Raises the failure of an SQLite call: std::bad_alloc for exhausted memory, else a
// DatabaseException whose description is the context followed by the engine's message,
// in the system code page.
[[noreturn]] void raiseEngineFailure(int resultCode, const std::string& context,
                                     const std::string& message);

// As above, with the message of the connection's last failure.
[[noreturn]] void raiseEngineFailure(int resultCode, sqlite3* connection,
                                     const std::string& context);

// A column value read as null: the engine gives a null pointer both for an empty value
// and for exhausted memory, which raises std::bad_alloc.
void checkColumnMemory(sqlite3_stmt* statement, const void* data);

}  // namespace vantrel::database
