#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vantrel::utilities {

// "YYYY\MM\DD" and its terminating zero.
using DateText = std::array<char, 11>;

// The UTC calendar date of a count of seconds since 1970-01-01 00:00:00 UTC, for any time
// whose year has four digits (0000 to 9999); none for times outside that.
std::optional<DateText> formatUtcDate(std::int64_t secondsSinceEpoch);

}  // namespace vantrel::utilities
