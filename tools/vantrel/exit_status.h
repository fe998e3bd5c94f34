#pragma once

#include <initializer_list>
#include <string>

#include "vantrel.h"

namespace vantrel::tool {

// The tool's exit statuses, one per kind of outcome.
enum ExitStatus : int {
  kSuccess = 0,
  kNegative = 1,        // the answer is no: marker not found, not Access 2000, check-db errors
  kUsage = 2,           // the command line is not one the tool takes
  kCannotOpen = 3,      // a file or folder the command needs cannot be opened
  kLibraryFailure = 4,  // the export reported a failure
  kToolFailure = 5,     // the tool's own output failed (init-db)
  kException = 6,       // the library raised an exception to its caller
};

// An export's result code: VANTREL_OK (S_OK too) is success, anything else a failure.
constexpr int statusOf(int result) { return result == VANTREL_OK ? kSuccess : kLibraryFailure; }

// What the tool says when it ends with kException, on every platform.
inline constexpr const char* kLibraryExceptionLine = "the library raised an exception";

// The help's line on the statuses a command can end with; negative says what status 1
// means for it.
std::string exitStatusHelp(std::initializer_list<ExitStatus> statuses,
                           const char* negative = nullptr);

// That line for the tool as a whole.
std::string toolExitStatusHelp();

}  // namespace vantrel::tool
