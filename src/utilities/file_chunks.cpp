#include "utilities/file_chunks.h"

#include <algorithm>
#include <utility>

#include "frame/assertion.h"
#include "frame/message_box.h"
#include "frame/scratch_buffers.h"

namespace vantrel::utilities {

MapFailure FileChunks::open(std::size_t chunkSize) {
  platform::Platform& os = platform::currentPlatform();
  auto opened = os.openSizedFile(path_, platform::FileShare::Read);
  if (!opened) return MapFailure::Open;
  file_ = std::move(opened.value.file);

  // The whole 64-bit size: a 32-bit size would search only part of a file of 4 GiB or more.
  if (opened.value.sizeError != platform::error::kSuccess || opened.value.size == 0) {
    return MapFailure::Size;
  }
  size_ = opened.value.size;

  chunkSize_ = chunkSize;
  auto mapping = os.createFileMapping(file_.get(), size_, chunkSize_);
  if (!mapping) return MapFailure::Mapping;
  mapping_ = std::move(mapping.value);
  return MapFailure::None;
}

std::optional<std::span<const unsigned char>> FileChunks::chunk(std::uint64_t offset) {
  releaseView();
  // Nothing past the size taken at the start is read, however the file grows meanwhile.
  if (offset >= size_) return std::span<const unsigned char>{};
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunkSize_, size_ - offset));
  auto view = platform::currentPlatform().mapView(mapping_.get(), offset, wanted);
  if (!view) return std::nullopt;
  view_ = std::move(view.value);
  VANTREL_ASSERT(view_.get().size <= wanted);
  return std::span<const unsigned char>{view_.get().data, view_.get().size};
}

void FileChunks::releaseView() {
  if (view_.close() != platform::error::kSuccess) {
    frame::showMessageBox(
        nullptr, frame::formatMessage("Unable to unmap file view for file \"%s\"", path_), nullptr);
  }
}

void FileChunks::release() {
  releaseView();
  if (mapping_.close() != platform::error::kSuccess) {
    frame::showMessageBox(
        nullptr, frame::formatMessage("FileMap close failed for file \"%s\"", path_), nullptr);
  }
  if (file_.close() != platform::error::kSuccess) {
    frame::showMessageBox(nullptr, frame::formatMessage("File close failed for file \"%s\"", path_),
                          nullptr);
  }
}

}  // namespace vantrel::utilities
