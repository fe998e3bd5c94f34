/*
 * Gives callers the system platform unless a ScopedPlatform has put another in its place.
 */
#include "platform/platform.h"

namespace vantrel::platform {
namespace {
Platform* installed = nullptr;
}

Platform& currentPlatform() { return installed != nullptr ? *installed : systemPlatform(); }

// Keeps the platform it replaces, so scopes can nest, ending in reverse order.
ScopedPlatform::ScopedPlatform(Platform& platform) : previous_(installed) { installed = &platform; }

ScopedPlatform::~ScopedPlatform() { installed = previous_; }

}  // namespace vantrel::platform
