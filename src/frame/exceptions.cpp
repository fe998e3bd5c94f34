/*
 * Builds exceptions whose description is complete from the start. FileException picks a sentence
 * by the system's cause, puts the file name into it and hands the result to its base class,
 * keeping the cause beside it.
 */
#include "frame/exceptions.h"

#include <utility>

namespace vantrel::frame {
namespace {

const char* fileErrorText(platform::ErrorCode cause) {
  namespace error = platform::error;
  switch (cause) {
    case error::kFileNotFound:
      return "%1 was not found.";
    case error::kPathNotFound:
      return "%1 contains an invalid path.";
    case error::kTooManyOpenFiles:
      return "%1 could not be opened because there are too many open files.";
    case error::kAccessDenied:
    case error::kOpenFailed:
      return "Access to %1 was denied.";
    case error::kSharingViolation:
      return "A sharing violation occurred while accessing %1.";
    case error::kLockViolation:
      return "A locking violation occurred while accessing %1.";
    // Any cause not listed still gets a sentence, so a description is never missing.
    default:
      return "An unknown error occurred while accessing %1.";
  }
}

}  // namespace

ReportableException::ReportableException(std::string description)
    : description_(std::move(description)) {}

std::string describeFileError(platform::ErrorCode cause, const std::string& fileName) {
  std::string text = fileErrorText(cause);
  // Every sentence of fileErrorText must contain %1: without it, find would give npos and replace
  // would throw out_of_range. Only the first %1 is replaced.
  text.replace(text.find("%1"), 2, fileName);
  return text;
}

FileException::FileException(platform::ErrorCode cause, const std::string& fileName)
    : ReportableException(describeFileError(cause, fileName)), cause_(cause) {}

}  // namespace vantrel::frame
