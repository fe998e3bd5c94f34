#include <windows.h>

#include "json_text.h"
#include "platform/win32/wide_text.h"

namespace vantrel::tool {

JsonText jsonText(const std::string& text) {
  using platform::win32::fromWide;
  const std::wstring wide = platform::win32::toWide(CP_ACP, text);
  // A byte the code page does not define comes back as another one, or not at all.
  return {fromWide(CP_UTF8, wide), fromWide(CP_ACP, wide) == text};
}

}  // namespace vantrel::tool
