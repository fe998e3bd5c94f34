#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "platform/unique_resources.h"

namespace vantrel::frame {

// The class library's file object: open, read and close raise FileException.
class CheckedFile {
 public:
  CheckedFile(const char* path, platform::FileShare share);

  std::size_t read(void* buffer, std::size_t size);
  void close();

 private:
  platform::UniqueFile file_;
};

}  // namespace vantrel::frame
