#include "frame/message_box.h"

#include "platform/platform.h"

#ifndef _WIN32
#include <atomic>

#include "vantrel.h"
#endif

namespace vantrel::frame {
namespace {

#ifndef _WIN32
// The host's box: POSIX has none of its own. Beside the reports, not in the platform, so
// that a program linking the engine without the library (the tool) holds no second hook.
constinit std::atomic<VantrelMessageBoxFn> messageBoxHook{nullptr};
#endif

}  // namespace

void showMessageBox(void* ownerWindow, const char* text, const char* title) {
#ifndef _WIN32
  if (const VantrelMessageBoxFn hook = messageBoxHook.load()) {
    hook(ownerWindow, text, title, platform::kMessageBoxOk);
    return;
  }
#endif
  platform::currentPlatform().messageBox(ownerWindow, text, title, platform::kMessageBoxOk);
}

}  // namespace vantrel::frame

#ifndef _WIN32
extern "C" void VantrelSetMessageBoxFn(VantrelMessageBoxFn fn) {
  vantrel::frame::messageBoxHook.store(fn);
}
#endif
