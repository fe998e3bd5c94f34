// The library is a guest in the host's process: a search starts no thread and allocates
// nothing on any of its paths, as a host that counts both sees it.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

// Counted only on a thread that asks for it, so that the test framework's own go uncounted.
thread_local bool countAllocations = false;
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  // The replaced operators are where the heap is managed by hand.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;  // NOLINT(*-no-malloc)
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }  // NOLINT(*-no-malloc)
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);  // NOLINT(*-no-malloc)
}

// The C library's allocator too, where no sanitizer owns it: the library's C calls (and a
// runtime's) allocate there, not through operator new.
#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)
extern "C" {
void* __libc_malloc(std::size_t size);                     // NOLINT(*-reserved-identifier)
void* __libc_calloc(std::size_t count, std::size_t size);  // NOLINT(*-reserved-identifier)
void* __libc_realloc(void* memory, std::size_t size);      // NOLINT(*-reserved-identifier)

void* malloc(std::size_t size) {
  if (countAllocations) ++allocations;
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  if (countAllocations) ++allocations;
  return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
  if (countAllocations) ++allocations;
  return __libc_realloc(memory, size);
}
}
#endif

namespace vantrel {
namespace {

// The process's thread count from /proc, read without allocating.
int threadCount() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  char text[4096] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return -1;
  const char* line = std::strstr(text, "\nThreads:");
  return line == nullptr ? -1 : static_cast<int>(std::strtol(line + 9, nullptr, 10));
}

// A file of zeros of the given size, made without writing it.
void makeSparseFile(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

TEST(OneThreadSearch, ALargeSearchStartsNoThread) {
  const test::TempDir dir;
  const std::string path = dir.file("large.bin");
  makeSparseFile(path, off_t{256} << 20);
  const int before = threadCount();
  ASSERT_GT(before, 0);

  std::atomic<bool> searching{true};
  std::atomic<int> most{0};
  std::thread watcher([&] {
    while (searching.load()) most.store(std::max(most.load(), threadCount()));
  });
  char out[16] = {};
  char err[256] = {};
  const int result = SubStringFind("MARKER", path.c_str(), out, 16, err, 256, 0);
  searching.store(false);
  watcher.join();

  EXPECT_EQ(result, -1);
  EXPECT_EQ(most.load(), before + 1) << "the watcher is the only thread added";
}

// Every result of the search, on a small file and on one larger than a chunk, each path
// longer than a short text's inline storage (where a named cause would reach the heap).
TEST(OneThreadSearch, NoPathOfTheSearchAllocates) {
  const test::TempDir dir;
  const std::string small =
      dir.write("small-file-with-a-long-name.bin", std::string("head MARKER=1.2") + '\0' + "tail");
  const std::string large = dir.file("large-file-with-a-long-name.bin");
  makeSparseFile(large, off_t{3} << 20);
  const std::string empty = dir.write("empty-file-with-a-long-name.bin", "");
  const std::string missing = dir.file("no-such-file-with-a-long-name.bin");
  const std::string missingFolder = dir.file("no-such-folder-with-a-long-name/file.bin");
  const std::string folder = dir.path().string();

  struct Case {
    const char* what;
    const char* marker;
    const std::string& path;
    int outSize;
    unsigned char whole;
    int expected;
  };
  const Case cases[] = {
      {"found", "MARKER=", small, 64, 0, VANTREL_FIND_FOUND},
      {"found, whole string", "MARKER=", small, 64, 1, VANTREL_FIND_FOUND},
      {"not found in a small file", "ABSENT", small, 64, 0, VANTREL_FIND_NOT_FOUND},
      {"not found in a large file", "ABSENT", large, 64, 0, VANTREL_FIND_NOT_FOUND},
      {"too large for the buffer", "MARKER=", small, 4, 1, VANTREL_FIND_FAILED},
      {"no terminator", "tai", small, 64, 1, VANTREL_FIND_FAILED},
      {"empty file", "MARKER=", empty, 64, 0, VANTREL_FIND_FAILED},
      {"missing file", "MARKER=", missing, 64, 0, VANTREL_FIND_CANNOT_OPEN},
      {"missing folder", "MARKER=", missingFolder, 64, 0, VANTREL_FIND_CANNOT_OPEN},
      {"a folder", "MARKER=", folder, 64, 0, VANTREL_FIND_CANNOT_OPEN},
  };
  for (const Case& c : cases) {
    for (const bool withErr : {true, false}) {
      char out[64] = {};
      char err[256] = {};
      allocations = 0;
      countAllocations = true;
      const int result = SubStringFind(c.marker, c.path.c_str(), out, c.outSize,
                                       withErr ? err : nullptr, withErr ? 256 : 0, c.whole);
      countAllocations = false;
      const int expected = !withErr && c.expected == VANTREL_FIND_FAILED && c.whole != 0
                               ? VANTREL_FIND_NOT_FOUND
                               : c.expected;
      EXPECT_EQ(result, expected) << c.what << (withErr ? "" : ", no error buffer");
      EXPECT_EQ(allocations.load(), 0) << c.what << (withErr ? "" : ", no error buffer");
    }
  }
}

}  // namespace
}  // namespace vantrel
