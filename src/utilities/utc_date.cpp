/*
 * Turns seconds since 1970 into a zero-padded UTC date of year, month and day with backslashes
 * between. Part days round down, also before 1970: -1 gives 1969\12\31.
 */
#include "utilities/utc_date.h"

#include <chrono>

namespace vantrel::utilities {
namespace {

constexpr std::int64_t kFirstSecond = -62'167'219'200;  // 0000-01-01 00:00:00 UTC
constexpr std::int64_t kLastSecond = 253'402'300'799;   // 9999-12-31 23:59:59 UTC

void putDigits(char* out, unsigned value, int count) {
  // Filled from the last digit back, so 7 with count 2 gives "07"; digits beyond count would be
  // lost from the left.
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::optional<DateText> formatUtcDate(std::int64_t secondsSinceEpoch) {
  using namespace std::chrono;
  // These bounds keep the year non-negative and within four digits, as putDigits needs.
  if (secondsSinceEpoch < kFirstSecond || secondsSinceEpoch > kLastSecond) return std::nullopt;
  // Our own calendar arithmetic on 64-bit seconds: no 32-bit time_t limit, no time zone.
  const year_month_day date{floor<days>(sys_seconds{seconds{secondsSinceEpoch}})};
  DateText text{};
  putDigits(text.data(), static_cast<unsigned>(static_cast<int>(date.year())), 4);
  text[4] = '\\';
  putDigits(text.data() + 5, static_cast<unsigned>(date.month()), 2);
  text[7] = '\\';
  putDigits(text.data() + 8, static_cast<unsigned>(date.day()), 2);
  return text;
}

}  // namespace vantrel::utilities
