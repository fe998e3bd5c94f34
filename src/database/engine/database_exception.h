#pragma once

#include <string>

#include "frame/exceptions.h"

namespace vantrel::database {

// A failure of the database engine, carrying the engine's description.
class DatabaseException : public frame::ReportableException {
 public:
  using ReportableException::ReportableException;
};

// A failure that ended the whole transaction of executions committed together, after
// others of it had succeeded: they went with it, and the file is as it was before the
// transaction. Its description is the failure's.
class TransactionEnded : public DatabaseException {
 public:
  using DatabaseException::DatabaseException;
};

// A name quoted for a description: 'name'.
inline std::string quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace vantrel::database
