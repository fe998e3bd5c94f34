#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantrel::test {

struct RecordedBox {
  // Kept as a plain pointer to compare with; nothing here follows it.
  void* owner = nullptr;
  // A copy, so it outlives the buffer the caller passed.
  std::string text;
  std::optional<std::string> title;  // none: the system's default title
  unsigned style = 0;
};

// Installs itself as the current platform for its lifetime. Forwards every operation to
// the real platform but records message boxes instead of showing them; tests derive from
// it and override the operations they make fail.
class RecordingPlatform : public platform::Platform {
 public:
  RecordingPlatform();

  // Grows by one for each messageBox call and is not cleared here; a test that checks several
  // steps in turn must clear it or count on from the old size.
  std::vector<RecordedBox> boxes;

  std::optional<platform::FileStatus> fileStatus(const char* path) override;
  platform::Outcome<platform::UniqueFile> openFile(const char* path,
                                                   platform::FileShare share) override;
  platform::Outcome<std::size_t> readFile(platform::Handle file, void* buffer,
                                          std::size_t size) override;
  platform::Outcome<std::uint64_t> fileSize(platform::Handle file) override;
  platform::ErrorCode closeFile(platform::Handle file) override;
  platform::Outcome<platform::UniqueFileMapping> createFileMapping(platform::Handle file,
                                                                   std::uint64_t size,
                                                                   std::size_t viewSize) override;
  platform::ErrorCode closeFileMapping(platform::Handle mapping) override;
  platform::Outcome<platform::UniqueView> mapView(platform::Handle mapping, std::uint64_t offset,
                                                  std::size_t size) override;
  platform::ErrorCode unmapView(platform::MappedView view) override;
  platform::ErrorCode findFiles(const char* searchText,
                                const std::function<void(const char* name)>& onEntry) override;
  platform::Outcome<platform::UniqueModule> loadModule(const char* path) override;
  void* findSymbol(platform::ModuleHandle module, const char* name) override;
  bool freeModule(platform::ModuleHandle module) override;
  bool queryVersion(std::uint32_t structureSize, platform::VersionInfo& info) override;
  std::string upperCase(std::string text) override;
  std::string engineText(std::string_view text) override;
  std::string hostText(std::string_view text) override;
  void messageBox(void* ownerWindow, const char* text, const char* title, unsigned style) override;

 protected:
  // Open to derived classes, so that an override can still reach the real operation for the cases
  // it does not change.
  platform::Platform& real_;

 private:
  // Declared last on purpose of order: it is set up after boxes and real_ and destroyed before
  // them, so both exist for as long as the object is installed.
  platform::ScopedPlatform installed_;
};

}  // namespace vantrel::test
