#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/seam.h"
#include "platform/error_code.h"
#include "platform/unique_resources.h"

namespace vantrel::platform {

// Any: shared with readers and writers alike, for a look at a file others may hold open.
enum class FileShare { None, Read, Any };

// A file opened for reading with the size taken at the same time, or the cause that the
// size could not be had (the file is then open all the same).
struct SizedFile {
  UniqueFile file;
  std::uint64_t size = 0;
  ErrorCode sizeError = error::kSuccess;
};

struct FileStatus {
  std::int64_t creationTime = 0;  // seconds since 1970-01-01 UTC
  std::int64_t modificationTime = 0;
  std::int64_t accessTime = 0;
  std::uint64_t size = 0;
  bool isDirectory = false;
};

// The fields of the system's version information that the library reads.
struct VersionInfo {
  std::uint32_t platformId = 0;
  std::uint32_t majorVersion = 0;
  std::uint32_t minorVersion = 0;
};

// Sizes of the two version structures; the query is tried with the larger first.
inline constexpr std::uint32_t kVersionInfoExSize = 156;
inline constexpr std::uint32_t kVersionInfoSize = 148;

inline constexpr unsigned kMessageBoxOk = 0;

// Every operating-system service the library uses. Nothing else touches the OS.
class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // The runtime's status query; a path holding a wildcard counts as missing.
  [[nodiscard]] virtual std::optional<FileStatus> fileStatus(const char* path) = 0;

  // Opens an existing file for reading. What the calls below hand out is an owner; the
  // release calls are what the owners use (and tests interpose on).
  virtual Outcome<UniqueFile> openFile(const char* path, FileShare share) = 0;
  virtual Outcome<std::size_t> readFile(Handle file, void* buffer, std::size_t size) = 0;
  virtual Outcome<std::uint64_t> fileSize(Handle file) = 0;
  [[nodiscard]] virtual ErrorCode closeFile(Handle file) = 0;
  // openFile and fileSize in one: a platform that learns the size while opening saves the
  // second query. By default the two calls above, so that a test's faults in them still hold.
  virtual Outcome<SizedFile> openSizedFile(const char* path, FileShare share);

  // A read-only mapping object over a file of the given size, for views of at most
  // viewSize bytes, one at a time. On POSIX it is storage of the library's own (a fresh
  // mapping when that is taken or too small) and a view is a read into it, since nothing keeps a
  // writer from cutting a mapped file short.
  virtual Outcome<UniqueFileMapping> createFileMapping(Handle file, std::uint64_t size,
                                                       std::size_t viewSize) = 0;
  [[nodiscard]] virtual ErrorCode closeFileMapping(Handle mapping) = 0;
  // The bytes from offset on, size of them; fewer only where the file ends before.
  virtual Outcome<UniqueView> mapView(Handle mapping, std::uint64_t offset, std::size_t size) = 0;
  [[nodiscard]] virtual ErrorCode unmapView(MappedView view) = 0;

  // Calls onEntry with the bare name of every entry matching the search text (a folder,
  // a separator, a wildcard pattern), in the directory's order. Gives the last error at
  // the end: kNoMoreFiles after the entries, kFileNotFound when nothing matched.
  [[nodiscard]] virtual ErrorCode findFiles(
      const char* searchText, const std::function<void(const char* name)>& onEntry) = 0;

  virtual Outcome<UniqueModule> loadModule(const char* path) = 0;
  [[nodiscard]] virtual void* findSymbol(ModuleHandle module, const char* name) = 0;
  [[nodiscard]] virtual bool freeModule(ModuleHandle module) = 0;

  // The version query with the given structure size; false when it fails.
  [[nodiscard]] virtual bool queryVersion(std::uint32_t structureSize, VersionInfo& info) = 0;

  // Upper-cases a text in the system's 8-bit code page.
  [[nodiscard]] virtual std::string upperCase(std::string text) = 0;

  // A text in the system's 8-bit code page as the database engine takes texts and file
  // names: UTF-8. A text may hold zero bytes.
  [[nodiscard]] virtual std::string engineText(std::string_view text) = 0;
  // A text of the database engine in the system's 8-bit code page; a character the code page
  // lacks becomes its default character.
  [[nodiscard]] virtual std::string hostText(std::string_view text) = 0;

  // title null: the system's default title. The answer is not used.
  virtual void messageBox(void* ownerWindow, const char* text, const char* title,
                          unsigned style) = 0;
};

// The platform the library runs on: the real one unless a test installed another.
Platform& currentPlatform();
Platform& systemPlatform();

// Installs a platform for the guard's lifetime, for tests that inject faults.
using ScopedPlatform = frame::Seam<Platform>::Guard;

}  // namespace vantrel::platform
