/*
 * Asks the platform for the system version and reduces it to one code, handing back the raw major
 * and minor numbers beside it. When no version can be had, only the code is written and the two
 * numbers keep what the caller had in them.
 */
#include "platform/platform.h"
#include "vantrel.h"

namespace {

constexpr std::uint32_t kPlatformWindows = 1;  // the 95, 98 and Me line
constexpr std::uint32_t kPlatformNt = 2;

int operatingSystemCode(const vantrel::platform::VersionInfo& version) {
  const std::uint32_t major = version.majorVersion;
  const std::uint32_t minor = version.minorVersion;
  // Minor numbers must match exactly: NT 5.1 is XP, while NT 5.2 or 6.0 falls through to
  // VANTREL_OS_OTHER.
  if (version.platformId == kPlatformNt) {
    if (major <= 4) return VANTREL_OS_NT4;
    if (major == 5 && minor == 0) return VANTREL_OS_2000;
    if (major == 5 && minor == 1) return VANTREL_OS_XP;
  } else if (version.platformId == kPlatformWindows && major == 4) {
    if (minor == 0) return VANTREL_OS_95;
    if (minor == 10) return VANTREL_OS_98;
    if (minor == 90) return VANTREL_OS_ME;
  }
  return VANTREL_OS_OTHER;
}

}  // namespace

extern "C" int GetOSVersion(int* osCode, int* major, int* minor) {
  using namespace vantrel::platform;
  VersionInfo version;
  *osCode = VANTREL_OS_OTHER;
  Platform& os = currentPlatform();
  // The plain size is tried only when the extended one is refused.
  if (!os.queryVersion(kVersionInfoExSize, version) &&
      !os.queryVersion(kVersionInfoSize, version)) {
    return VANTREL_FAILED;
  }
  *osCode = operatingSystemCode(version);
  *major = static_cast<int>(version.majorVersion);
  *minor = static_cast<int>(version.minorVersion);
  return VANTREL_OK;
}
