#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

#include "frame/assertion.h"
#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

// A mapping object is this header followed by the storage that each view is read into. A
// file cut short during a read then ends the read early, where a mapping of the file would
// raise SIGBUS in the host. The descriptor is the file's own, which outlives the object.
struct ReadChunks {
  int fd;
  std::size_t storageSize;
  std::size_t mappedSize;  // 0: the library's static storage, nothing to unmap
};

// The object sits at the start of its storage and the bytes after it, a cache line on.
constexpr std::size_t kStorageOffset = 64;
static_assert(sizeof(ReadChunks) <= kStorageOffset);

// Views are read into storage the library owns, not into a fresh mapping: for a small file
// the mapping, its page faults and its unmapping cost four times the search itself. As large
// as the search's usual chunk, so that a file of any size is read into it; a mapping only for
// the chunks of a very long marker. Static rather than on the caller's stack, whose size the
// host chooses. One object at a time is enough, since the header has the search called from
// one thread at a time (it shares the message buffers); a host that overlaps calls all the
// same gets a mapping. What a call has read into stays resident between calls: a host that
// searches only small files keeps only their size of it.
constexpr std::size_t kStaticStorage = std::size_t{768} << 10;
alignas(64) unsigned char staticStorage[kStorageOffset + kStaticStorage];
std::atomic<bool> staticStorageHeld{false};

ReadChunks* chunksOf(Handle mapping) {
  return reinterpret_cast<ReadChunks*>(mapping);  // NOLINT(performance-no-int-to-ptr)
}

unsigned char* storageOf(ReadChunks* chunks) {
  return reinterpret_cast<unsigned char*>(chunks) + kStorageOffset;
}

}  // namespace

Outcome<UniqueFileMapping> PosixPlatform::createFileMapping(Handle file, std::uint64_t size,
                                                            std::size_t viewSize) {
  // No view asks for more than the file held when the object was made.
  const std::size_t storageSize = size < viewSize ? static_cast<std::size_t>(size) : viewSize;
  const int fd = static_cast<int>(file);
  if (storageSize <= kStaticStorage && !staticStorageHeld.exchange(true)) {
    auto* chunks = new (staticStorage) ReadChunks{fd, storageSize, 0};
    return {UniqueFileMapping(reinterpret_cast<Handle>(chunks)), error::kSuccess};
  }
  if (storageSize > SIZE_MAX - kStorageOffset) return {{}, error::kNotEnoughMemory};
  const std::size_t mappedSize = kStorageOffset + storageSize;
  void* memory =
      ::mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {{}, causeFromErrno(errno)};
  auto* chunks = new (memory) ReadChunks{fd, storageSize, mappedSize};
  return {UniqueFileMapping(reinterpret_cast<Handle>(chunks)), error::kSuccess};
}

ErrorCode PosixPlatform::closeFileMapping(Handle mapping) {
  ReadChunks* chunks = chunksOf(mapping);
  if (chunks->mappedSize == 0) {
    VANTREL_ASSERT(staticStorageHeld && static_cast<void*>(chunks) == staticStorage);
    staticStorageHeld = false;
    return error::kSuccess;
  }
  if (::munmap(chunks, chunks->mappedSize) != 0) return causeFromErrno(errno);
  return error::kSuccess;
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
