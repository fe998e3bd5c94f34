/*
 * Maps a whole file as one view and takes it apart again. Each handle goes into its member as soon
 * as it is had, so after a failure part of the way through map, release still finds and closes
 * what was reached.
 */
#include "utilities/mapped_file.h"

#include "frame/message_box.h"
#include "frame/scratch_buffers.h"

namespace vantrel::utilities {

MapFailure MappedFile::map(const char* path) {
  platform::Platform& os = platform::currentPlatform();
  const auto opened = os.openFile(path, platform::FileShare::Read);
  if (!opened) return MapFailure::Open;
  file_ = platform::UniqueFile(opened.value);

  // The whole 64-bit size: a 32-bit size would search only part of a file of 4 GiB or more.
  const auto size = os.fileSize(file_.get());
  // An empty file fails here, as Windows makes no mapping object for a file of zero length.
  if (!size || size.value == 0) return MapFailure::Size;

  const auto mapping = os.createFileMapping(file_.get(), size.value);
  if (!mapping) return MapFailure::Mapping;
  mapping_ = platform::UniqueFileMapping(mapping.value);

  const auto view = os.mapView(mapping_.get(), size.value);
  if (!view) return MapFailure::View;
  view_ = platform::UniqueView(view.value);
  readAhead_ = os.readAhead(view.value);
  return MapFailure::None;
}

// The span borrows the view's memory and must not be used after release.
std::span<const unsigned char> MappedFile::bytes() const {
  return {view_.get().data, static_cast<std::size_t>(view_.get().size)};
}

void MappedFile::release(const char* path) {
  readAhead_.reset();
  // A failed close is reported but does not keep the later ones from being tried.
  if (view_.close() != platform::error::kSuccess) {
    frame::showMessageBox(
        nullptr, frame::formatMessage("Unable to unmap file view for file \"%s\"", path), nullptr);
  }
  if (mapping_.close() != platform::error::kSuccess) {
    frame::showMessageBox(
        nullptr, frame::formatMessage("FileMap close failed for file \"%s\"", path), nullptr);
  }
  if (file_.close() != platform::error::kSuccess) {
    frame::showMessageBox(nullptr, frame::formatMessage("File close failed for file \"%s\"", path),
                          nullptr);
  }
}

}  // namespace vantrel::utilities
