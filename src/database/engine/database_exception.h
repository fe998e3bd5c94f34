#pragma once

#include <string>

#include "frame/exceptions.h"

namespace vantrel::database {

// A failure of the database engine, carrying the engine's description.
class DatabaseException : public frame::ReportableException {
 public:
  using ReportableException::ReportableException;
};

// A name quoted for a description: 'name'.
inline std::string quoted(const std::string& name) { return "'" + name + "'"; }

}  // namespace vantrel::database
