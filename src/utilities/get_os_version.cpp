#include "platform/platform.h"
#include "vantrel.h"

namespace {

constexpr std::uint32_t kPlatformWindows = 1;  // the 95, 98 and Me line
constexpr std::uint32_t kPlatformNt = 2;

int operatingSystemCode(const vantrel::platform::VersionInfo& version) {
  const std::uint32_t major = version.majorVersion;
  const std::uint32_t minor = version.minorVersion;
  if (version.platformId == kPlatformNt) {
    if (major <= 4) return 1;
    if (major == 5 && minor == 0) return 5;
    if (major == 5 && minor == 1) return 6;
  } else if (version.platformId == kPlatformWindows && major == 4) {
    if (minor == 0) return 2;
    if (minor == 10) return 3;
    if (minor == 90) return 4;
  }
  return 0;
}

}  // namespace

extern "C" int GetOSVersion(int* osCode, int* major, int* minor) {
  using namespace vantrel::platform;
  VersionInfo version;
  *osCode = 0;
  Platform& os = currentPlatform();
  if (!os.queryVersion(kVersionInfoExSize, version) &&
      !os.queryVersion(kVersionInfoSize, version)) {
    return -1;
  }
  *osCode = operatingSystemCode(version);
  *major = static_cast<int>(version.majorVersion);
  *minor = static_cast<int>(version.minorVersion);
  return 0;
}
