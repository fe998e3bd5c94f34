#include "support/memory_files_platform.h"

#include <algorithm>
#include <cstring>

namespace vantrel::test {

using namespace platform;

namespace {

// Far from the small numbers that real descriptors and handles are.
constexpr Handle kFirstHandle = 0x7F000000;

}  // namespace

void MemoryFilesPlatform::set(const std::string& path, std::string_view bytes) {
  File* file = find(path.c_str());
  if (file == nullptr) file = &files_.emplace_back(File{path, nullptr, 0, 0});
  // The block has exactly the file's size, so a sanitizer can notice an access past its end. Views
  // mapped earlier keep the old contents, as they are copies.
  file->bytes = std::make_unique<unsigned char[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(file->bytes.get(), bytes.data(), bytes.size());
  file->size = bytes.size();
  file->readPosition = 0;
}

MemoryFilesPlatform::File* MemoryFilesPlatform::find(const char* path) {
  const auto found =
      std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; });
  return found == files_.end() ? nullptr : &*found;
}

MemoryFilesPlatform::File* MemoryFilesPlatform::fileOf(Handle handle) {
  // Must precede the subtraction, which would give a smaller handle a meaningless index.
  // kFirstHandle + 2, for example, is the third file.
  if (handle < kFirstHandle) return nullptr;
  const auto index = static_cast<std::size_t>(handle - kFirstHandle);
  return index < files_.size() ? &files_[index] : nullptr;
}

std::optional<FileStatus> MemoryFilesPlatform::fileStatus(const char* path) {
  const File* file = find(path);
  if (file == nullptr) return RecordingPlatform::fileStatus(path);
  FileStatus status;
  status.size = file->size;
  return status;
}

Outcome<UniqueFile> MemoryFilesPlatform::openFile(const char* path, FileShare share) {
  File* file = find(path);
  if (file == nullptr) return RecordingPlatform::openFile(path, share);
  // The read position belongs to the file, not to the opening: opening the same path again gives
  // the same handle value and starts reading from the beginning.
  file->readPosition = 0;
  ++held_;
  return {UniqueFile(kFirstHandle + static_cast<Handle>(file - files_.data()))};
}

Outcome<std::size_t> MemoryFilesPlatform::readFile(Handle handle, void* buffer, std::size_t size) {
  File* file = fileOf(handle);
  if (file == nullptr) return RecordingPlatform::readFile(handle, buffer, size);
  // A read near the end is cut short: at position 8 of 10 bytes, a request for 4 gives 2, and the
  // next gives 0. The position cannot pass the size, so the subtraction does not wrap.
  const std::size_t count = std::min(size, file->size - file->readPosition);
  if (count > 0) std::memcpy(buffer, file->bytes.get() + file->readPosition, count);
  file->readPosition += count;
  return {count};
}

Outcome<std::uint64_t> MemoryFilesPlatform::fileSize(Handle handle) {
  const File* file = fileOf(handle);
  if (file == nullptr) return RecordingPlatform::fileSize(handle);
  return {file->size};
}

ErrorCode MemoryFilesPlatform::closeFile(Handle handle) {
  if (fileOf(handle) == nullptr) return RecordingPlatform::closeFile(handle);
  --held_;
  return error::kSuccess;
}

Outcome<UniqueFileMapping> MemoryFilesPlatform::createFileMapping(Handle handle, std::uint64_t size,
                                                                  std::size_t viewSize) {
  if (fileOf(handle) == nullptr)
    return RecordingPlatform::createFileMapping(handle, size, viewSize);
  ++held_;
  // The mapping reuses the file's handle value, which lets mapView find the file through fileOf.
  // It is still counted separately, so both must be closed.
  return {UniqueFileMapping(handle)};
}

ErrorCode MemoryFilesPlatform::closeFileMapping(Handle mapping) {
  if (fileOf(mapping) == nullptr) return RecordingPlatform::closeFileMapping(mapping);
  --held_;
  return error::kSuccess;
}

Outcome<UniqueView> MemoryFilesPlatform::mapView(Handle mapping, std::uint64_t offset,
                                                 std::size_t size) {
  const File* file = fileOf(mapping);
  if (file == nullptr) return RecordingPlatform::mapView(mapping, offset, size);
  // A block of the view's own size, so that the sanitizers see a read past the chunk.
  const std::size_t count =
      offset < file->size
          ? static_cast<std::size_t>(std::min<std::uint64_t>(size, file->size - offset))
          : 0;
  // With 10 bytes in the file, a view of 4 from offset 8 gets a block of 2. An offset at or past
  // the end gives an empty block, which still has an address of its own for unmapView to find. The
  // address stays valid when views_ grows, since only the owning pointers move.
  auto& view = views_.emplace_back(std::make_unique<unsigned char[]>(count));
  if (count > 0) std::memcpy(view.get(), file->bytes.get() + offset, count);
  ++held_;
  return {UniqueView({view.get(), count, view.get()})};
}

ErrorCode MemoryFilesPlatform::unmapView(MappedView view) {
  const auto ours = std::find_if(views_.begin(), views_.end(),
                                 [&](const auto& block) { return block.get() == view.base; });
  if (ours == views_.end()) return RecordingPlatform::unmapView(view);
  // Frees the block at once, so that a sanitizer can report a read through a view already
  // unmapped.
  views_.erase(ours);
  --held_;
  return error::kSuccess;
}

}  // namespace vantrel::test
