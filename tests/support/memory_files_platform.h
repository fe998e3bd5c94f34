#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/recording_platform.h"

namespace vantrel::test {

// Serves files from memory, each view in a heap block of exactly its size: the sanitizers
// then catch a read past a chunk's end, which the rest of a mapped page hides, and a
// search costs no system call (thousands of them are slow under an emulator). Other paths
// go to the real platform. Counts what is held, so a caller can see that everything it
// acquired was released.
class MemoryFilesPlatform : public RecordingPlatform {
 public:
  // Adds the file, or replaces the bytes of the one at that path.
  void set(const std::string& path, std::string_view bytes);
  [[nodiscard]] int held() const { return held_; }

  std::optional<platform::FileStatus> fileStatus(const char* path) override;
  platform::Outcome<platform::UniqueFile> openFile(const char* path,
                                                   platform::FileShare share) override;
  platform::Outcome<std::size_t> readFile(platform::Handle handle, void* buffer,
                                          std::size_t size) override;
  platform::Outcome<std::uint64_t> fileSize(platform::Handle handle) override;
  platform::ErrorCode closeFile(platform::Handle handle) override;
  platform::Outcome<platform::UniqueFileMapping> createFileMapping(platform::Handle handle,
                                                                   std::uint64_t size,
                                                                   std::size_t viewSize) override;
  platform::ErrorCode closeFileMapping(platform::Handle mapping) override;
  platform::Outcome<platform::UniqueView> mapView(platform::Handle mapping, std::uint64_t offset,
                                                  std::size_t size) override;
  platform::ErrorCode unmapView(platform::MappedView view) override;

 private:
  struct File {
    std::string path;
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    std::size_t readPosition = 0;
  };
  File* find(const char* path);
  // The file behind one of our handles (a file and its mapping share it); null for a
  // handle of the real platform.
  File* fileOf(platform::Handle handle);

  std::vector<File> files_;
  std::vector<std::unique_ptr<unsigned char[]>> views_;
  int held_ = 0;
};

}  // namespace vantrel::test
