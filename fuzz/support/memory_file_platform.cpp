/*
 * Answers the file calls for one path from memory, with one fixed handle for the file and one for
 * its mapping. Opening, mapping and viewing each raise a shared count that the matching release
 * lowers, so a balanced caller ends at 0. A wrong handle, size or view aborts the process.
 */
#include "support/memory_file_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vantrel::fuzz {
namespace {

using platform::ErrorCode;
using platform::Handle;
using platform::Outcome;

constexpr Handle kFile = 0x7F00;
constexpr Handle kMapping = 0x7F01;

// A handle the export did not get from us means it mixed up its resources.
void expectHandle(Handle got, Handle expected) {
  if (got != expected) std::abort();
}

}  // namespace

MemoryFilePlatform::MemoryFilePlatform(std::string path) : path_(std::move(path)) {}

void MemoryFilePlatform::setContent(const std::uint8_t* data, std::size_t size) {
  // Frees the previous block, so no view of it may still be in use. An empty input still gets a
  // non-null pointer.
  content_ = std::make_unique<std::uint8_t[]>(size);
  if (size > 0) std::memcpy(content_.get(), data, size);
  size_ = size;
  readPosition_ = 0;
  held_ = 0;
  boxes.clear();
}

std::optional<platform::FileStatus> MemoryFilePlatform::fileStatus(const char* path) {
  if (path_ != path) return real.fileStatus(path);
  platform::FileStatus status;
  status.size = size_;
  return status;
}

Outcome<Handle> MemoryFilePlatform::openFile(const char* path, platform::FileShare share) {
  if (path_ != path) return real.openFile(path, share);
  ++held_;
  readPosition_ = 0;
  return {kFile};
}

Outcome<std::size_t> MemoryFilePlatform::readFile(Handle file, void* buffer, std::size_t size) {
  expectHandle(file, kFile);
  // Near the end the read is cut short: with 10 bytes and the position at 8, a request for 4 gives
  // 2 and the next one 0.
  const std::size_t count = std::min(size, size_ - readPosition_);
  if (count > 0) std::memcpy(buffer, content_.get() + readPosition_, count);
  readPosition_ += count;
  return {count};
}

Outcome<std::uint64_t> MemoryFilePlatform::fileSize(Handle file) {
  expectHandle(file, kFile);
  return {size_};
}

ErrorCode MemoryFilePlatform::closeFile(Handle file) {
  expectHandle(file, kFile);
  --held_;
  return platform::error::kSuccess;
}

Outcome<Handle> MemoryFilePlatform::createFileMapping(Handle file, std::uint64_t size) {
  expectHandle(file, kFile);
  // The mapping must be asked for with the exact file size; here 0 does not stand for the whole
  // file, as it does in mapView.
  if (size != size_) std::abort();
  ++held_;
  return {kMapping};
}

ErrorCode MemoryFilePlatform::closeFileMapping(Handle mapping) {
  expectHandle(mapping, kMapping);
  --held_;
  return platform::error::kSuccess;
}

Outcome<platform::MappedView> MemoryFilePlatform::mapView(Handle mapping, std::uint64_t size) {
  expectHandle(mapping, kMapping);
  if (size != 0 && size != size_) std::abort();
  ++held_;
  return {{content_.get(), size_}};
}

ErrorCode MemoryFilePlatform::unmapView(platform::MappedView view) {
  if (view.data != content_.get()) std::abort();
  --held_;
  return platform::error::kSuccess;
}

}  // namespace vantrel::fuzz
