#pragma once

#include <exception>

namespace vantrel::frame {

// Which class of failure a report names in its suffix.
enum class ReportSuffix {
  DaoException,
  MemoryException,
  MemoryExceptionWithStop,  // the installed-algorithm update ends its suffix with a full stop
  FileException,
};

// The exception's own description followed by the suffix naming the path, in a box owned
// by the caller's window. A memory failure describes itself as "Out of memory.".
void ReportDatabaseException(const std::exception& failure, ReportSuffix suffix, const char* path,
                             void* ownerWindow);

// The report of an exception of any other class; the caller raises it again.
void reportUnknownException(const char* path, void* ownerWindow);

}  // namespace vantrel::frame
