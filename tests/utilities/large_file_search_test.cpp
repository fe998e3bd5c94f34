// A file larger than a 32-bit host's address space, and than a 32-bit size: searched window
// by window, each released before the next.
#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_dir.h"
#include "vantrel.h"

namespace vantrel {
namespace {

// A file of size bytes, all zero but the text at offset at: sparse where the file system can.
bool writeSparseFile(const std::string& path, std::uint64_t size, std::uint64_t at,
                     const std::string& text) {
#ifdef _WIN32
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD ignored = 0;
  // Not every file system can; a file of zeros then, written by the system.
  ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(at);
  DWORD written = 0;
  bool ok =
      ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE &&
      ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE;
  position.QuadPart = static_cast<LONGLONG>(size);
  ok = ok && ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE &&
       ::SetEndOfFile(file) != FALSE;
  return ::CloseHandle(file) != FALSE && ok;
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(at)) ==
                      static_cast<ssize_t>(text.size()) &&
                  ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  return ::close(fd) == 0 && ok;
#endif
}

TEST(LargeFileSearch, FindsAMarkerNearTheEndOfAFiveGibibyteFile) {
  const test::TempDir dir;
  const std::string path = dir.file("sparse.bin");
  const std::uint64_t size = std::uint64_t{5} << 30;
  ASSERT_TRUE(writeSparseFile(path, size, size - 100, std::string("BUILD=5.0") + '\0'));

  char out[32] = {};
  char err[256] = {};
  EXPECT_EQ(SubStringFind("BUILD=", path.c_str(), out, sizeof out, err, sizeof err, 1), 0) << err;
  EXPECT_EQ(std::string(out), "BUILD=5.0");
}

}  // namespace
}  // namespace vantrel
