#include "platform/platform.h"
#include "platform/unique_resources.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

namespace vantrel::platform {
namespace {

struct SearchTraits {
  using Value = HANDLE;
  static Value invalid() { return INVALID_HANDLE_VALUE; }
  static bool isValid(Value v) { return v != INVALID_HANDLE_VALUE; }
  static ErrorCode release(Value v) { return causeUnless(::FindClose(v)); }
};

}  // namespace

// Wide, so that a name is converted without best fit: a character the code page lacks
// becomes its default character, and the name matches no row, rather than reading as a
// look-alike (café as CAFE) that names another file.
ErrorCode Win32Platform::findFiles(const char* searchText,
                                   const std::function<void(const char* name)>& onEntry) {
  WIN32_FIND_DATAW entry{};
  const UniqueResource<SearchTraits> search(
      ::FindFirstFileW(win32::toWide(CP_ACP, searchText).c_str(), &entry));
  if (!search.valid()) return lastCause();
  do {
    onEntry(win32::fromWide(CP_ACP, entry.cFileName).c_str());
  } while (::FindNextFileW(search.get(), &entry) != FALSE);
  return lastCause();
}

}  // namespace vantrel::platform
