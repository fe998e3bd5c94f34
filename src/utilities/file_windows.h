#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "utilities/window_source.h"

namespace vantrel::utilities {

// The preparation step that failed, if any.
enum class MapFailure { None, Open, Size, Mapping, View };

// A file shared for reading only while it is held, seen through one bounded view at a time,
// so that neither its size nor the host's free address space limits what can be searched.
class FileWindows final : public WindowSource {
 public:
  explicit FileWindows(const char* path) : path_(path) {}
  FileWindows(const FileWindows&) = delete;
  FileWindows& operator=(const FileWindows&) = delete;
  ~FileWindows() override = default;

  // Opens the file, takes its size and makes the mapping object for views of windowSize.
  MapFailure open(std::size_t windowSize);

  std::optional<std::span<const unsigned char>> window(std::uint64_t offset) override;
  [[nodiscard]] std::size_t windowSize() const override { return windowSize_; }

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
  std::size_t windowSize_ = 0;
};

}  // namespace vantrel::utilities
