// A flock of the test program's own, which the library's calls reach instead of the C
// library's: the stand-in for a file system such as NFS, where locks need what the library
// does not have.
#include "guest/flock_shim.h"

#include <dlfcn.h>

#include <cerrno>

namespace {
int failure = 0;
}

namespace vantrel::test {
void failFlockWith(int errnoValue) { failure = errnoValue; }
}  // namespace vantrel::test

extern "C" int flock(int fd, int operation) {
  if (failure != 0) {
    errno = failure;
    return -1;
  }
  using Flock = int (*)(int, int);
  static const auto system = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  return system(fd, operation);
}
