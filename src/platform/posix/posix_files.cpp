#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

int descriptor(Handle handle) { return static_cast<int>(handle); }

ErrorCode lastCause() { return causeFromErrno(errno); }

ErrorCode closeDescriptor(int fd) {
  // A close interrupted by a signal has still released the descriptor on Linux.
  if (::close(fd) != 0 && errno != EINTR) return lastCause();
  return error::kSuccess;
}

// Windows share modes among the library's own handles: a handle shared with nobody
// excludes every other, a read-shared one only those shared with nobody, and one shared
// with anybody takes no lock at all. Only a lock held elsewhere refuses the file: where the
// file system cannot take one (NFS wants a writable descriptor), the share check is simply
// not available.
bool lockForShare(int fd, FileShare share) {
  if (share == FileShare::Any) return true;
  const int operation = (share == FileShare::None ? LOCK_EX : LOCK_SH) | LOCK_NB;
  int result = 0;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno != EWOULDBLOCK;
}

// Windows refuses a folder as a file; a FIFO, socket or device is no file to read either,
// and reading one could block the host for ever.
ErrorCode typeCause(mode_t mode) {
  if (S_ISREG(mode)) return error::kSuccess;
  return S_ISDIR(mode) ? error::kAccessDenied : error::kOpenFailed;
}

// Windows tells a missing folder on the way (path not found) from a missing file. The folder's
// name is built on the stack, since the search allocates nothing on any path: a path the
// kernel reports missing is shorter than PATH_MAX, longer ones fail as too long.
ErrorCode openCause(const char* path) {
  const int openErrno = errno;
  if (openErrno != ENOENT) return causeFromErrno(openErrno);
  const char* split = std::strrchr(path, '/');
  if (split == nullptr) return error::kFileNotFound;
  std::array<char, PATH_MAX> folder{};
  const auto length = static_cast<std::size_t>(split == path ? 1 : split - path);
  if (length >= folder.size()) return error::kPathNotFound;
  std::memcpy(folder.data(), path, length);
  struct stat info {};
  const bool folderExists = ::stat(folder.data(), &info) == 0 && S_ISDIR(info.st_mode);
  return folderExists ? error::kFileNotFound : error::kPathNotFound;
}

}  // namespace

std::optional<FileStatus> PosixPlatform::fileStatus(const char* path) {
  if (std::strpbrk(path, "*?") != nullptr) return std::nullopt;
  struct statx info {};
  if (::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
    return std::nullopt;
  }
  FileStatus status;
  status.modificationTime = info.stx_mtime.tv_sec;
  status.accessTime = info.stx_atime.tv_sec;
  // A birth time of 0 is what file systems without one report.
  const bool hasBirthTime = (info.stx_mask & STATX_BTIME) != 0 &&
                            (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0);
  status.creationTime = hasBirthTime ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
  status.size = info.stx_size;
  status.isDirectory = S_ISDIR(info.stx_mode);
  return status;
}

Outcome<SizedFile> PosixPlatform::openSizedFile(const char* path, FileShare share) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer. Only regular files pass, and their
  // reads never wait, so the flag can stay.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {{}, openCause(path)};
  struct stat info {};
  ErrorCode cause = ::fstat(fd, &info) == 0 ? typeCause(info.st_mode) : lastCause();
  if (cause == error::kSuccess && !lockForShare(fd, share)) cause = lastCause();
  if (cause != error::kSuccess) {
    closeDescriptor(fd);
    return {{}, cause};
  }
  return {{UniqueFile(fd), static_cast<std::uint64_t>(info.st_size)}, error::kSuccess};
}

Outcome<UniqueFile> PosixPlatform::openFile(const char* path, FileShare share) {
  auto opened = openSizedFile(path, share);
  return {std::move(opened.value.file), opened.error};
}

Outcome<std::size_t> PosixPlatform::readFile(Handle file, void* buffer, std::size_t size) {
  auto* next = static_cast<unsigned char*>(buffer);
  std::size_t total = 0;
  while (total < size) {
    const ssize_t got = ::read(descriptor(file), next + total, size - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {total, lastCause()};
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return {total, error::kSuccess};
}

Outcome<std::uint64_t> PosixPlatform::fileSize(Handle file) {
  struct stat info {};
  if (::fstat(descriptor(file), &info) != 0) return {0, lastCause()};
  return {static_cast<std::uint64_t>(info.st_size), error::kSuccess};
}

ErrorCode PosixPlatform::closeFile(Handle file) { return closeDescriptor(descriptor(file)); }

}  // namespace vantrel::platform
