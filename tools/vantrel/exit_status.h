#pragma once

#include "vantrel.h"

namespace vantrel::tool {

// The tool's exit statuses, one per kind of outcome; --help lists them.
enum ExitStatus : int {
  kSuccess = 0,
  kNegative = 1,        // the answer is no: marker not found, not Access 2000, check-db errors
  kUsage = 2,           // the command line could not be parsed
  kCannotOpen = 3,      // the file to search or to check could not be opened
  kLibraryFailure = 4,  // the export reported a failure
  kToolFailure = 5,     // the tool's own input or output failed (key file, init-db)
  kException = 6,       // the library raised an exception to its caller
};

// An export's result code: VANTREL_OK (S_OK too) is success, anything else a failure.
constexpr int statusOf(int result) { return result == VANTREL_OK ? kSuccess : kLibraryFailure; }

// What the tool says when it ends with kException, on every platform.
inline constexpr const char* kLibraryExceptionLine = "the library raised an exception\n";

inline constexpr const char* kExitStatusHelp =
    "Exit status: 0 success; 1 the answer is no (marker not found, not the Access 2000 "
    "format, check-db found errors); 2 usage error; 3 file cannot be opened; 4 the library "
    "reported a failure; 5 the tool's own input or output failed; 6 the library raised an "
    "exception.";

}  // namespace vantrel::tool
