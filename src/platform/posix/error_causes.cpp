/*
 * Maps errno values onto the Windows causes the library reports, several to one where Windows
 * draws no finer line; a value without a case becomes kGeneralFailure.
 */
#include <cerrno>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {

ErrorCode causeFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return error::kSuccess;
    case ENOENT:
      return error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return error::kAccessDenied;
    case ENOMEM:
      return error::kNotEnoughMemory;
    case ENXIO:  // a socket, or a device without its driver
      return error::kOpenFailed;
    // lockForShare's non-blocking flock fails this way when a conflicting lock is held.
    case EWOULDBLOCK:
      return error::kSharingViolation;
    default:
      return error::kGeneralFailure;
  }
}

}  // namespace vantrel::platform
