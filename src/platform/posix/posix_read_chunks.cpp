#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

// A mapping object is one anonymous mapping made by the call: this header, then the storage
// that each view is read into. A file cut short during a read then ends the read early,
// where a mapping of the file would raise SIGBUS in the host.
struct ReadChunks {
  int fd;
  std::size_t storageSize;
  std::size_t mappedSize;
};

constexpr std::size_t kStorageOffset = 64;

ReadChunks* chunksOf(Handle mapping) {
  return reinterpret_cast<ReadChunks*>(mapping);  // NOLINT(performance-no-int-to-ptr)
}

unsigned char* storageOf(ReadChunks* chunks) {
  return reinterpret_cast<unsigned char*>(chunks) + kStorageOffset;
}

}  // namespace

Outcome<UniqueFileMapping> PosixPlatform::createFileMapping(Handle file, std::uint64_t /*size*/,
                                                            std::size_t viewSize) {
  if (viewSize > SIZE_MAX - kStorageOffset) return {{}, error::kNotEnoughMemory};
  const std::size_t mappedSize = kStorageOffset + viewSize;
  void* memory =
      ::mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {{}, causeFromErrno(errno)};
  // A descriptor of its own, released apart from the file as on Windows.
  const int fd = ::fcntl(static_cast<int>(file), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    const ErrorCode cause = causeFromErrno(errno);
    ::munmap(memory, mappedSize);
    return {{}, cause};
  }
  auto* chunks = new (memory) ReadChunks{fd, viewSize, mappedSize};
  return {UniqueFileMapping(reinterpret_cast<Handle>(chunks)), error::kSuccess};
}

ErrorCode PosixPlatform::closeFileMapping(Handle mapping) {
  ReadChunks* chunks = chunksOf(mapping);
  const int fd = chunks->fd;
  const std::size_t mappedSize = chunks->mappedSize;
  ErrorCode cause = error::kSuccess;
  if (::munmap(chunks, mappedSize) != 0) cause = causeFromErrno(errno);
  // A close interrupted by a signal has still released the descriptor on Linux.
  if (::close(fd) != 0 && errno != EINTR && cause == error::kSuccess) cause = causeFromErrno(errno);
  return cause;
}

Outcome<UniqueView> PosixPlatform::mapView(Handle mapping, std::uint64_t offset, std::size_t size) {
  ReadChunks* chunks = chunksOf(mapping);
  if (size > chunks->storageSize) return {{}, error::kNotEnoughMemory};
  unsigned char* storage = storageOf(chunks);
  std::size_t total = 0;
  while (total < size) {
    const ssize_t got =
        ::pread(chunks->fd, storage + total, size - total, static_cast<off_t>(offset + total));
    if (got < 0) {
      if (errno == EINTR) continue;
      return {{}, causeFromErrno(errno)};
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return {UniqueView({storage, total, storage}), error::kSuccess};
}

// The storage belongs to the mapping object and goes with it.
ErrorCode PosixPlatform::unmapView(MappedView /*view*/) { return error::kSuccess; }

}  // namespace vantrel::platform
