// The library is a guest in the host's process: a search of a large file starts no thread
// and allocates nothing, as a host that counts both sees it.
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

TEST(OneThreadSearch, ALargeSearchStartsNoThreadAndAllocatesNothing) {
  const test::TempDir dir;
  const std::string path = dir.file("large.bin");
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{256} << 20), 0);
    ::close(fd);
  }
  const int before = threadCount();
  ASSERT_GT(before, 0);

  std::atomic<bool> searching{true};
  std::atomic<int> most{0};
  std::thread watcher([&] {
    while (searching.load()) most.store(std::max(most.load(), threadCount()));
  });
  char out[16] = {};
  char err[256] = {};
  countAllocations = true;
  const int result = SubStringFind("MARKER", path.c_str(), out, 16, err, 256, 0);
  countAllocations = false;
  searching.store(false);
  watcher.join();

  EXPECT_EQ(result, -1);
  EXPECT_EQ(most.load(), before + 1) << "the watcher is the only thread added";
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace vantrel
