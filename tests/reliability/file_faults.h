#pragma once

#include "support/recording_platform.h"

namespace vantrel::test {

// Fails one file step, as the system would, while still releasing for real what a failed
// release was given: what stays behind is then the export's, not the fake's.
class FileFault : public RecordingPlatform {
 public:
  enum class Step { Open, Size, Read, Mapping, View, Unmap, MappingClose, FileClose };
  explicit FileFault(Step step) : step_(step) {}

  platform::Outcome<platform::UniqueFile> openFile(const char* path,
                                                   platform::FileShare share) override;
  platform::Outcome<std::uint64_t> fileSize(platform::Handle file) override;
  platform::Outcome<std::size_t> readFile(platform::Handle file, void* buffer,
                                          std::size_t size) override;
  platform::Outcome<platform::UniqueFileMapping> createFileMapping(platform::Handle file,
                                                                   std::uint64_t size,
                                                                   std::size_t viewSize) override;
  platform::Outcome<platform::UniqueView> mapView(platform::Handle mapping, std::uint64_t offset,
                                                  std::size_t size) override;
  platform::ErrorCode unmapView(platform::MappedView view) override;
  platform::ErrorCode closeFileMapping(platform::Handle mapping) override;
  platform::ErrorCode closeFile(platform::Handle file) override;

 private:
  [[nodiscard]] platform::ErrorCode failureAt(Step step, platform::ErrorCode released) const;

  Step step_;
};

}  // namespace vantrel::test
