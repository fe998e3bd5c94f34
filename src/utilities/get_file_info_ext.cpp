/*
 * Writes one of a file's time stamps, picked by the caller, as UTC date text into the caller's
 * buffer. The stamp goes from the platform's file status through a selector to formatUtcDate, and
 * a failure at any of these steps ends the call.
 */
#include <cstring>
#include <optional>

#include "platform/platform.h"
#include "utilities/utc_date.h"
#include "vantrel.h"

namespace {

std::optional<std::int64_t> selectTimeStamp(const vantrel::platform::FileStatus& status,
                                            int which) {
  switch (which) {
    case VANTREL_TIME_CREATED:
      return status.creationTime;
    case VANTREL_TIME_MODIFIED:
      return status.modificationTime;
    case VANTREL_TIME_ACCESSED:
      return status.accessTime;
    default:
      return std::nullopt;
  }
}

}  // namespace

extern "C" int GetFileInfoExt(const char* path, int which, char* outBuf, unsigned int outSize) {
  using namespace vantrel;
  const auto status = platform::currentPlatform().fileStatus(path);
  // A missing status or an unknown selector returns before outBuf is touched; only the date step
  // below empties it on failure.
  if (!status) return VANTREL_FAILED;
  const auto stamp = selectTimeStamp(*status, which);
  if (!stamp) return VANTREL_FAILED;

  const auto date = utilities::formatUtcDate(*stamp);
  if (!date || outSize < date->size()) {
    // The date does not fit (or has no four-digit year): the empty text, if there is room.
    if (outSize >= 1) outBuf[0] = '\0';
    return VANTREL_FAILED;
  }
  std::memcpy(outBuf, date->data(), date->size());
  return VANTREL_OK;
}
