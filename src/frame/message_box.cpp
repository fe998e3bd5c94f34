/*
 * Sends each box to the current platform, with the buttons fixed to kMessageBoxOk.
 */
#include "frame/message_box.h"

#include "platform/platform.h"

namespace vantrel::frame {

void showMessageBox(void* ownerWindow, const char* text, const char* title) {
  platform::currentPlatform().messageBox(ownerWindow, text, title, platform::kMessageBoxOk);
}

}  // namespace vantrel::frame
