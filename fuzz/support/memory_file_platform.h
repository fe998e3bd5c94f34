#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "support/recording_platform.h"

namespace vantrel::fuzz {

// Serves one file from a heap block of exactly its size, so that the address sanitizer
// sees a read one byte past its end (a real mapping is padded with zeros to a whole page).
// Installs itself as the current platform; every other path goes to the real platform.
// Counts what the export acquired and did not release; records the boxes it showed.
class MemoryFilePlatform : public test::RecordingPlatform {
 public:
  explicit MemoryFilePlatform(std::string path);

  void setContent(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] const std::string& path() const { return path_; }
  // Files, mappings and views acquired and not yet released.
  [[nodiscard]] int held() const { return held_; }

  std::optional<platform::FileStatus> fileStatus(const char* path) override;
  platform::Outcome<platform::Handle> openFile(const char* path,
                                               platform::FileShare share) override;
  platform::Outcome<std::size_t> readFile(platform::Handle file, void* buffer,
                                          std::size_t size) override;
  platform::Outcome<std::uint64_t> fileSize(platform::Handle file) override;
  platform::ErrorCode closeFile(platform::Handle file) override;
  platform::Outcome<platform::Handle> createFileMapping(platform::Handle file,
                                                        std::uint64_t size) override;
  platform::ErrorCode closeFileMapping(platform::Handle mapping) override;
  platform::Outcome<platform::MappedView> mapView(platform::Handle mapping,
                                                  std::uint64_t size) override;
  platform::ErrorCode unmapView(platform::MappedView view) override;

 private:
  std::string path_;
  std::unique_ptr<std::uint8_t[]> content_;
  std::size_t size_ = 0;
  std::size_t readPosition_ = 0;
  int held_ = 0;
};

}  // namespace vantrel::fuzz
