/*
 * Gives the platform installed at the seam, or the system's when there is none.
 */
#include "platform/platform.h"

namespace vantrel::platform {

Platform& currentPlatform() {
  Platform* const installed = frame::Seam<Platform>::installed();
  return installed != nullptr ? *installed : systemPlatform();
}

}  // namespace vantrel::platform
