/*
 * Walks the directory entries that match a search text and passes each name to a callback; the
 * search handle closes itself when the function ends.
 */
#include "platform/platform.h"
#include "platform/unique_resources.h"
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

ErrorCode Win32Platform::findFiles(const char* searchText,
                                   const std::function<void(const char* name)>& onEntry) {
  WIN32_FIND_DATAA entry{};
  const UniqueResource<SearchTraits> search(::FindFirstFileA(searchText, &entry));
  if (!search.valid()) return lastCause();
  // The first call has already filled the entry, so it is reported before the next one is fetched.
  do {
    onEntry(entry.cFileName);
  } while (::FindNextFileA(search.get(), &entry) != FALSE);
  // The cause is read before the search handle closes, so closing cannot replace it.
  return lastCause();
}

}  // namespace vantrel::platform
