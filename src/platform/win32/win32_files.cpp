/*
 * Queries, opens, reads, maps and closes files through Win32 calls. A handle from openFile goes
 * into readFile, fileSize or createFileMapping, and the mapping's handle goes on into mapView.
 * Opened files, mappings and views come back in owning wrappers, and their failures carry the last
 * system cause beside an empty value.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/file_time.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {
namespace {

// The high half is widened before the shift; a 32-bit value could not be shifted by 32.
std::uint64_t ticksOf(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

}  // namespace

std::optional<FileStatus> Win32Platform::fileStatus(const char* path) {
  // The runtime's query searches by pattern, so a wildcard could stand for another file.
  if (std::strpbrk(path, "*?") != nullptr) return std::nullopt;
  struct _stat64 info {};
  if (::_stat64(path, &info) != 0) return std::nullopt;
  FileStatus status;
  status.creationTime = info.st_ctime;  // on Windows the creation time
  status.modificationTime = info.st_mtime;
  status.accessTime = info.st_atime;
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.isDirectory = (info.st_mode & _S_IFDIR) != 0;
  // The runtime's times are wrong outside 1970 to 2038; the file system's own are exact.
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  // When this second query fails, the runtime's times set above stay in place.
  if (::GetFileAttributesExA(path, GetFileExInfoStandard, &attributes) != FALSE) {
    status.creationTime = secondsSinceEpoch(ticksOf(attributes.ftCreationTime));
    status.modificationTime = secondsSinceEpoch(ticksOf(attributes.ftLastWriteTime));
    status.accessTime = secondsSinceEpoch(ticksOf(attributes.ftLastAccessTime));
  }
  return status;
}

Outcome<UniqueFile> Win32Platform::openFile(const char* path, FileShare share) {
  // Zero shares nothing: while the handle is open, other attempts to open the file fail.
  DWORD shareMode = 0;
  if (share == FileShare::Read) shareMode = FILE_SHARE_READ;
  if (share == FileShare::Any) shareMode = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = ::CreateFileA(path, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {{}, lastCause()};
  return {UniqueFile(fromWin32(file)), error::kSuccess};
}

Outcome<std::size_t> Win32Platform::readFile(Handle file, void* buffer, std::size_t size) {
  auto* next = static_cast<unsigned char*>(buffer);
  std::size_t total = 0;
  while (total < size) {
    // ReadFile takes a 32-bit count, so a large request goes in steps of at most 1 GiB: 2.5 GiB
    // takes 1, 1 and 0.5 when each read is filled.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - total, 1U << 30));
    DWORD got = 0;
    if (::ReadFile(toWin32(file), next + total, chunk, &got, nullptr) == FALSE) {
      return {total, lastCause()};
    }
    // A successful read of no bytes means the end of the file, so a total below the requested size
    // still counts as success.
    if (got == 0) break;
    total += got;
  }
  return {total, error::kSuccess};
}

Outcome<std::uint64_t> Win32Platform::fileSize(Handle file) {
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(toWin32(file), &size) == FALSE) return {0, lastCause()};
  return {static_cast<std::uint64_t>(size.QuadPart), error::kSuccess};
}

ErrorCode Win32Platform::closeFile(Handle file) {
  return causeUnless(::CloseHandle(toWin32(file)));
}

Outcome<UniqueFileMapping> Win32Platform::createFileMapping(Handle file, std::uint64_t size,
                                                            std::size_t /*viewSize*/) {
  // The size goes in as two 32-bit halves: 5 GiB is 0x140000000, which gives high 1 and low
  // 0x40000000.
  HANDLE mapping =
      ::CreateFileMappingA(toWin32(file), nullptr, PAGE_READONLY, static_cast<DWORD>(size >> 32),
                           static_cast<DWORD>(size & 0xFFFFFFFFU), nullptr);
  if (mapping == nullptr) return {{}, lastCause()};
  return {UniqueFileMapping(fromWin32(mapping)), error::kSuccess};
}

ErrorCode Win32Platform::closeFileMapping(Handle mapping) {
  return causeUnless(::CloseHandle(toWin32(mapping)));
}

Outcome<UniqueView> Win32Platform::mapView(Handle mapping, std::uint64_t offset, std::size_t size) {
  // Views start at multiples of the allocation granularity: map from the one below.
  SYSTEM_INFO system{};
  ::GetSystemInfo(&system);
  // With a granularity of 65536, offset 70000 gives lead 4464 and start 65536; the mapping is made
  // 4464 bytes longer so that it still reaches the requested end.
  const std::size_t lead = static_cast<std::size_t>(offset % system.dwAllocationGranularity);
  const std::uint64_t start = offset - lead;
  const void* base =
      ::MapViewOfFile(toWin32(mapping), FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                      static_cast<DWORD>(start & 0xFFFFFFFFU), lead + size);
  if (base == nullptr) return {{}, lastCause()};
  // The data pointer skips the lead, while base is kept because UnmapViewOfFile needs the address
  // that the mapping call returned.
  return {UniqueView({static_cast<const unsigned char*>(base) + lead, size, base}),
          error::kSuccess};
}

ErrorCode Win32Platform::unmapView(MappedView view) {
  return causeUnless(::UnmapViewOfFile(view.base));
}

}  // namespace vantrel::platform
