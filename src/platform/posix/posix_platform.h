#pragma once

#include "platform/platform.h"

namespace vantrel::platform {

// POSIX stand-ins with Windows semantics where the library depends on them.
class PosixPlatform final : public Platform {
 public:
  std::optional<FileStatus> fileStatus(const char* path) override;
  Outcome<UniqueFile> openFile(const char* path, FileShare share) override;
  Outcome<SizedFile> openSizedFile(const char* path, FileShare share) override;
  Outcome<std::size_t> readFile(Handle file, void* buffer, std::size_t size) override;
  Outcome<std::uint64_t> fileSize(Handle file) override;
  ErrorCode closeFile(Handle file) override;
  Outcome<UniqueFileMapping> createFileMapping(Handle file, std::uint64_t size,
                                               std::size_t viewSize) override;
  ErrorCode closeFileMapping(Handle mapping) override;
  Outcome<UniqueView> mapView(Handle mapping, std::uint64_t offset, std::size_t size) override;
  ErrorCode unmapView(MappedView view) override;
  ErrorCode findFiles(const char* searchText,
                      const std::function<void(const char* name)>& onEntry) override;
  Outcome<UniqueModule> loadModule(const char* path) override;
  void* findSymbol(ModuleHandle module, const char* name) override;
  bool freeModule(ModuleHandle module) override;
  bool queryVersion(std::uint32_t structureSize, VersionInfo& info) override;
  std::string upperCase(std::string text) override;
  std::string engineText(std::string_view text) override;
  std::string hostText(std::string_view text) override;
  void messageBox(void* ownerWindow, const char* text, const char* title, unsigned style) override;
};

// errno as the Windows cause it stands for.
ErrorCode causeFromErrno(int errnoValue);

// Windows wildcard matching ('*' and '?'), case-insensitive.
bool matchesWildcard(const char* pattern, const char* name);

}  // namespace vantrel::platform
