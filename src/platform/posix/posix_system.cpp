#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

// None of Windows' platform ids, so that no Windows version is recognised.
constexpr std::uint32_t kPosixPlatformId = 0x504F5358;

std::uint32_t leadingNumber(const char*& text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  text = *end == '.' ? end + 1 : end;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

bool PosixPlatform::queryVersion(std::uint32_t structureSize, VersionInfo& info) {
  if (structureSize != kVersionInfoExSize && structureSize != kVersionInfoSize) return false;
  struct utsname names {};
  if (::uname(&names) != 0) return false;
  const char* release = names.release;
  info.platformId = kPosixPlatformId;
  info.majorVersion = leadingNumber(release);
  info.minorVersion = leadingNumber(release);
  return true;
}

// No box on POSIX: the report on standard error. A host's hook is the frame's to call.
void PosixPlatform::messageBox(void* /*ownerWindow*/, const char* text, const char* title,
                               unsigned /*style*/) {
  (void)std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "Error", text);
}

Platform& systemPlatform() {
  // Never destroyed: the module's own teardown may still need it at unload. In static
  // storage, so that not even the first call of an export allocates for it.
  alignas(PosixPlatform) static unsigned char storage[sizeof(PosixPlatform)];
  static auto* const platform = new (storage) PosixPlatform();
  return *platform;
}

}  // namespace vantrel::platform
