/*
 * Releases what the owners hold through currentPlatform(), out of line because platform.h itself
 * includes the owners' header.
 */
#include "platform/unique_resources.h"

#include "platform/platform.h"

namespace vantrel::platform {

ErrorCode FileTraits::release(Value v) { return currentPlatform().closeFile(v); }

ErrorCode FileMappingTraits::release(Value v) { return currentPlatform().closeFileMapping(v); }

ErrorCode ViewTraits::release(Value v) { return currentPlatform().unmapView(v); }

ErrorCode ModuleTraits::release(Value v) {
  // freeModule reports only success or failure, so no finer cause is available.
  return currentPlatform().freeModule(v) ? error::kSuccess : error::kGeneralFailure;
}

}  // namespace vantrel::platform
