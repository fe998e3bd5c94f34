/*
 * Opens a file and then asks its size; only a failed opening fails the whole, and a failed size
 * query leaves its cause in sizeError.
 */
#include <utility>

#include "platform/platform.h"

namespace vantrel::platform {

Outcome<SizedFile> Platform::openSizedFile(const char* path, FileShare share) {
  auto opened = openFile(path, share);
  if (!opened) return {{}, opened.error};
  const auto size = fileSize(opened.value.get());
  return {{std::move(opened.value), size.value, size.error}, error::kSuccess};
}

}  // namespace vantrel::platform
