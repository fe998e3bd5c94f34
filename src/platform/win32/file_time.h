#pragma once

#include <cstdint>

namespace vantrel::platform {

// A FILETIME's count of 100-nanosecond intervals since 1601-01-01 UTC as whole seconds
// since 1970-01-01 UTC, rounded down: a moment before 1970 stays on its own day.
constexpr std::int64_t secondsSinceEpoch(std::uint64_t fileTime) {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kTicksBefore1970 = 116'444'736'000'000'000;
  // Every FILETIME the system gives is below 2^63.
  const std::int64_t ticks = static_cast<std::int64_t>(fileTime) - kTicksBefore1970;
  const std::int64_t seconds = ticks / kTicksPerSecond;
  return ticks % kTicksPerSecond < 0 ? seconds - 1 : seconds;
}

static_assert(secondsSinceEpoch(116'444'736'000'000'000) == 0);
static_assert(secondsSinceEpoch(116'444'735'995'000'000) == -1);
static_assert(secondsSinceEpoch(0) == -11'644'473'600);

}  // namespace vantrel::platform
