#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/recording_platform.h"

namespace vantrel::test {

// Serves files from memory, each in a heap block of exactly its size: the sanitizers then
// catch a read past a file's end, which the rest of a mapped file's last page hides, and a
// search costs no system call (thousands of them are slow under an emulator). Counts what
// is held, so a test can see that every search released all it acquired.
class MemoryFilesPlatform : public RecordingPlatform {
 public:
  void add(std::string path, std::string_view bytes);
  [[nodiscard]] int held() const { return held_; }

  platform::Outcome<platform::Handle> openFile(const char* path,
                                               platform::FileShare share) override;
  platform::Outcome<std::uint64_t> fileSize(platform::Handle file) override;
  platform::ErrorCode closeFile(platform::Handle file) override;
  platform::Outcome<platform::Handle> createFileMapping(platform::Handle file,
                                                        std::uint64_t size) override;
  platform::ErrorCode closeFileMapping(platform::Handle mapping) override;
  platform::Outcome<platform::MappedView> mapView(platform::Handle mapping,
                                                  std::uint64_t size) override;
  platform::ErrorCode unmapView(platform::MappedView view) override;

 private:
  struct File {
    std::string path;
    std::vector<unsigned char> bytes;
  };
  // Handles are indexes into files_ for both the file and its mapping.
  const File& file(platform::Handle handle) const;

  std::vector<File> files_;
  int held_ = 0;
};

}  // namespace vantrel::test
