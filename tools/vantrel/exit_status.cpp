#include "exit_status.h"

namespace vantrel::tool {
namespace {

const char* meaning(ExitStatus status) {
  switch (status) {
    case kSuccess:
      return "success";
    case kNegative:
      return "the answer is no";
    case kUsage:
      return "usage error";
    case kCannotOpen:
      return "a file or folder it needs cannot be opened";
    case kLibraryFailure:
      return "the library reported a failure";
    case kToolFailure:
      return "the tool could not write its output";
    case kException:
      return "the library raised an exception";
  }
  return "";
}

}  // namespace

std::string exitStatusHelp(std::initializer_list<ExitStatus> statuses, const char* negative) {
  std::string help = "Exit status:";
  const char* separator = " ";
  for (const ExitStatus status : statuses) {
    help.append(separator).append(std::to_string(status)).append(" ");
    help.append(status == kNegative && negative != nullptr ? negative : meaning(status));
    separator = "; ";
  }
  return help + ".";
}

std::string toolExitStatusHelp() {
  return exitStatusHelp({kSuccess, kNegative, kUsage, kCannotOpen, kLibraryFailure, kToolFailure,
                         kException},
                        "the answer is no (marker not found, not the Access 2000 format, "
                        "check-db found errors)") +
         " Each command's --help lists the statuses it can end with.";
}

}  // namespace vantrel::tool
