#pragma once

#include <cstdint>

namespace vantrel::platform {

// Failure causes are Windows error codes on every platform, so that reports read the same.
using ErrorCode = std::uint32_t;
namespace error {
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFileNotFound = 2;
inline constexpr ErrorCode kPathNotFound = 3;
inline constexpr ErrorCode kTooManyOpenFiles = 4;
inline constexpr ErrorCode kAccessDenied = 5;
inline constexpr ErrorCode kNotEnoughMemory = 8;
inline constexpr ErrorCode kNoMoreFiles = 18;
inline constexpr ErrorCode kOpenFailed = 110;  // a FIFO, socket or device: not a file to read
inline constexpr ErrorCode kGeneralFailure = 31;
inline constexpr ErrorCode kSharingViolation = 32;
inline constexpr ErrorCode kLockViolation = 33;
}  // namespace error

// A value or the cause of its absence.
template <typename T>
struct [[nodiscard]] Outcome {
  T value{};
  ErrorCode error = error::kSuccess;
  explicit operator bool() const { return error == error::kSuccess; }
};

}  // namespace vantrel::platform
