#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "utilities/chunk_source.h"

namespace vantrel::utilities {

// The preparation step that failed, if any.
enum class MapFailure { None, Open, Size, Mapping, View };

// A file shared for reading only while it is held, seen through one bounded view at a time,
// so that neither its size nor the host's free address space limits what can be searched.
class FileChunks final : public ChunkSource {
 public:
  explicit FileChunks(const char* path) : path_(path) {}
  FileChunks(const FileChunks&) = delete;
  FileChunks& operator=(const FileChunks&) = delete;
  ~FileChunks() override = default;

  // Opens the file, takes its size and makes the mapping object for views of chunkSize.
  MapFailure open(std::size_t chunkSize);

  std::optional<std::span<const unsigned char>> chunk(std::uint64_t offset) override;
  [[nodiscard]] std::size_t chunkSize() const override { return chunkSize_; }

  // Releases the view, the mapping object and the file, in this order, each only if held;
  // a release that fails is shown in a box of its own with the system's default title.
  void release();

 private:
  void releaseView();

  const char* path_;
  platform::UniqueFile file_;
  platform::UniqueFileMapping mapping_;
  platform::UniqueView view_;
  std::uint64_t size_ = 0;
  std::size_t chunkSize_ = 0;
};

}  // namespace vantrel::utilities
