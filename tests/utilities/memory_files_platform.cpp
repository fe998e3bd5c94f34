/*
 * Keeps added files in a vector and answers the open, size, mapping and view calls from it, the
 * vector index serving as the handle throughout. Each successful open, mapping and view adds one
 * to a shared count and each close or unmap takes one off, so a balanced search ends at zero.
 */
#include "utilities/memory_files_platform.h"

namespace vantrel::test {

using namespace platform;

void MemoryFilesPlatform::add(std::string path, std::string_view bytes) {
  files_.push_back({std::move(path), std::vector<unsigned char>(bytes.begin(), bytes.end())});
}

const MemoryFilesPlatform::File& MemoryFilesPlatform::file(Handle handle) const {
  // at() throws for an index past the last file, so a stray handle stops the test.
  return files_.at(static_cast<std::size_t>(handle));
}

Outcome<Handle> MemoryFilesPlatform::openFile(const char* path, FileShare /*share*/) {
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].path == path) {
      ++held_;
      return {static_cast<Handle>(i)};
    }
  }
  return {kInvalidHandle, error::kFileNotFound};
}

Outcome<std::uint64_t> MemoryFilesPlatform::fileSize(Handle handle) {
  return {file(handle).bytes.size()};
}

ErrorCode MemoryFilesPlatform::closeFile(Handle /*file*/) {
  --held_;
  return error::kSuccess;
}

Outcome<Handle> MemoryFilesPlatform::createFileMapping(Handle handle, std::uint64_t /*size*/) {
  ++held_;
  return {handle};
}

ErrorCode MemoryFilesPlatform::closeFileMapping(Handle /*mapping*/) {
  --held_;
  return error::kSuccess;
}

Outcome<MappedView> MemoryFilesPlatform::mapView(Handle mapping, std::uint64_t size) {
  ++held_;
  // The view points into the stored bytes themselves, not a copy.
  return {MappedView{file(mapping).bytes.data(), size}};
}

ErrorCode MemoryFilesPlatform::unmapView(MappedView /*view*/) {
  --held_;
  return error::kSuccess;
}

}  // namespace vantrel::test
