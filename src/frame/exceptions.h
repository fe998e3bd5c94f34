#pragma once

#include <exception>
#include <string>

#include "platform/platform.h"

namespace vantrel::frame {

// A failure that carries its own description for the reports; the description may be
// empty (a failure raised by our own checks rather than by the engine or the system).
class ReportableException : public std::exception {
 public:
  explicit ReportableException(std::string description);
  [[nodiscard]] const std::string& description() const noexcept { return description_; }
  [[nodiscard]] const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::string description_;
};

// A file that could not be opened, read or closed: the system's cause and the file's name.
class FileException : public ReportableException {
 public:
  // The name the description uses when the file object knows none (after its open).
  static constexpr const char* kUnnamedFile = "an unnamed file";

  FileException(platform::ErrorCode cause, const std::string& fileName);
  [[nodiscard]] platform::ErrorCode cause() const noexcept { return cause_; }

 private:
  platform::ErrorCode cause_;
};

// The description of a file error: the cause's text with %1 replaced by the file name.
std::string describeFileError(platform::ErrorCode cause, const std::string& fileName);

}  // namespace vantrel::frame
