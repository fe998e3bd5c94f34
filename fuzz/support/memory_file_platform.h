#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace vantrel::fuzz {

// Serves one file from a heap block of exactly its size, so that the address sanitizer
// sees a read one byte past its end (a real mapping is padded with zeros to a whole page).
// Installs itself as the current platform; every other path goes to the real platform.
// Counts what the export acquired and did not release, and the message boxes it showed.
class MemoryFilePlatform : public platform::Platform {
 public:
  explicit MemoryFilePlatform(std::string path);

  void setContent(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] const std::string& path() const { return path_; }
  // Files, mappings and views acquired and not yet released.
  [[nodiscard]] int held() const { return held_; }
  [[nodiscard]] int boxes() const { return boxes_; }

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
  platform::ErrorCode findFiles(const char* searchText,
                                const std::function<void(const char* name)>& onEntry) override;
  platform::Outcome<platform::ModuleHandle> loadModule(const char* path) override;
  void* findSymbol(platform::ModuleHandle module, const char* name) override;
  bool freeModule(platform::ModuleHandle module) override;
  bool queryVersion(std::uint32_t structureSize, platform::VersionInfo& info) override;
  void messageBox(void* ownerWindow, const char* text, const char* title, unsigned style) override;

 private:
  platform::Platform& real_;
  std::string path_;
  std::unique_ptr<std::uint8_t[]> content_;
  std::size_t size_ = 0;
  std::size_t readPosition_ = 0;
  int held_ = 0;
  int boxes_ = 0;
  platform::ScopedPlatform installed_;
};

}  // namespace vantrel::fuzz
