#pragma once

#include <string>

#include "connection.h"

namespace fake_dao {

// Record set types and options of the object model.
namespace option {
inline constexpr long kOpenTable = 1;
inline constexpr long kOpenDynaset = 2;
inline constexpr long kOpenSnapshot = 4;
inline constexpr long kOpenForwardOnly = 8;
inline constexpr long kOpenDynamic = 16;
inline constexpr long kFailOnError = 128;
inline constexpr long kKnownOptions = 0xFFF;
}  // namespace option

// Runs an action query without a transaction of its own. With dbFailOnError a failure raises;
// without it a failing update is dropped silently, as the engine does. Either way the rows
// changed before the failure may stay. Gives the number of records affected.
long executeAction(const Connection& connection, const Statement& statement, long options,
                   const std::wstring& what);

// Raises for a type or options a record set cannot be opened with; a table-type record
// set needs a table.
void checkRecordsetArguments(long type, long options, bool isTable);

// Raises for a statement that gives no rows, which OpenRecordset refuses.
void checkRowQuery(const Statement& statement, const std::wstring& what);

}  // namespace fake_dao
