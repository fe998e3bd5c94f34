#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "read_only.h"

namespace vantrel::test {
namespace {

// Permissions do not hold root back; the immutable flag does.
void setImmutable(const std::string& path, bool on) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return;
  int flags = 0;
  if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    static_cast<void>(ioctl(descriptor, FS_IOC_SETFLAGS, &flags));
  }
  close(descriptor);
}

}  // namespace

ReadOnly::ReadOnly(std::string path) : path_(std::move(path)) {
  struct stat status {};
  if (stat(path_.c_str(), &status) == 0) chmod(path_.c_str(), status.st_mode & ~0222U);
  setImmutable(path_, true);
}

ReadOnly::~ReadOnly() {
  setImmutable(path_, false);
  struct stat status {};
  if (stat(path_.c_str(), &status) == 0) chmod(path_.c_str(), status.st_mode | 0200U);
}

}  // namespace vantrel::test
