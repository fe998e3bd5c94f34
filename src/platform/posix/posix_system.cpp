#include <sys/utsname.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/posix/posix_platform.h"
#include "vantrel.h"

namespace vantrel::platform {
namespace {

// None of Windows' platform ids, so that no Windows version is recognised.
constexpr std::uint32_t kPosixPlatformId = 0x504F5358;

std::atomic<VantrelMessageBoxFn> messageBoxHook{nullptr};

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

void PosixPlatform::messageBox(void* ownerWindow, const char* text, const char* title,
                               unsigned style) {
  if (const VantrelMessageBoxFn hook = messageBoxHook.load()) {
    hook(ownerWindow, text, title, style);
    return;
  }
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

extern "C" void VantrelSetMessageBoxFn(VantrelMessageBoxFn fn) {
  vantrel::platform::messageBoxHook.store(fn);
}
