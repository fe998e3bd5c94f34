/*
 * Turns the error codes the platform returns into FileException. Only the constructor can name the
 * path, as the object keeps nothing but the handle; read and close report kUnnamedFile. A read may
 * return fewer bytes than asked for, so callers must check the count.
 */
#include "frame/checked_file.h"

#include <utility>

#include "frame/exceptions.h"

namespace vantrel::frame {

CheckedFile::CheckedFile(const char* path, platform::FileShare share) {
  auto opened = platform::currentPlatform().openFile(path, share);
  if (!opened) throw FileException(opened.error, path);
  file_ = std::move(opened.value);
}

std::size_t CheckedFile::read(void* buffer, std::size_t size) {
  const auto got = platform::currentPlatform().readFile(file_.get(), buffer, size);
  if (!got) throw FileException(got.error, FileException::kUnnamedFile);
  return got.value;
}

void CheckedFile::close() {
  const platform::ErrorCode cause = file_.close();
  if (cause != platform::error::kSuccess) throw FileException(cause, FileException::kUnnamedFile);
}

}  // namespace vantrel::frame
