#include <new>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {

static_assert(sizeof(OSVERSIONINFOEXA) == kVersionInfoExSize);
static_assert(sizeof(OSVERSIONINFOA) == kVersionInfoSize);

bool Win32Platform::queryVersion(std::uint32_t structureSize, VersionInfo& info) {
  if (structureSize != kVersionInfoExSize && structureSize != kVersionInfoSize) return false;
  // The larger structure begins with the smaller one, so it holds either answer.
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = structureSize;
  if (::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version)) == FALSE) return false;
  info.platformId = version.dwPlatformId;
  info.majorVersion = version.dwMajorVersion;
  info.minorVersion = version.dwMinorVersion;
  return true;
}

void Win32Platform::messageBox(void* ownerWindow, const char* text, const char* title,
                               unsigned style) {
  ::MessageBoxA(static_cast<HWND>(ownerWindow), text, title, style);
}

Platform& systemPlatform() {
  // Never destroyed: the module's own teardown may still need it at unload. In static
  // storage, so that not even the first call of an export allocates for it.
  alignas(Win32Platform) static unsigned char storage[sizeof(Win32Platform)];
  static auto* const platform = new (storage) Win32Platform();
  return *platform;
}

}  // namespace vantrel::platform
