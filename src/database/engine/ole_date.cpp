/*
 * Converts date values to calendar days and ISO 8601 texts to date values. Both ways pass through
 * a day count from 1970, the epoch of std::chrono, shifted by kEpochOffset. Parsing runs one
 * Scanner over the text from left to right, and the first piece that does not match ends it with
 * no value.
 */
#include "database/engine/ole_date.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace vantrel::database {
namespace {

constexpr std::int64_t kEpochOffset = 25569;  // days from 30 December 1899 to 1 January 1970
constexpr double kSecondsPerDay = 86400.0;

// Days relative to 1 January 1970 in the proleptic Gregorian calendar.
CalendarDay civilFromDays(std::int64_t days) {
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{static_cast<std::chrono::days::rep>(days)}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Reads exactly `width` decimal digits.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The text is consumed only after the whole width has matched, so a failed call leaves the
  // scanner where it was.
  std::optional<int> digits(std::size_t width) {
    if (text_.size() < width) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text_[i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    text_.remove_prefix(width);
    return value;
  }

  bool skip(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }

  // The digits after a decimal point, as a fraction; zero when there are none.
  double fraction() {
    double value = 0;
    double scale = 0.1;
    while (!text_.empty() && text_.front() >= '0' && text_.front() <= '9') {
      value += (text_.front() - '0') * scale;
      scale /= 10;
      text_.remove_prefix(1);
    }
    return value;
  }

  [[nodiscard]] bool atEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// Seconds since midnight of "HH:MM[:SS[.fff]]".
std::optional<double> timeOfDay(Scanner& in) {
  const auto hour = in.digits(2);
  if (!hour || *hour > 23 || !in.skip(':')) return std::nullopt;
  const auto minute = in.digits(2);
  // The ranges refuse 24:00 and a leap second such as 23:59:60.
  if (!minute || *minute > 59) return std::nullopt;
  double seconds = *hour * 3600.0 + *minute * 60.0;
  if (in.skip(':')) {
    const auto second = in.digits(2);
    if (!second || *second > 59) return std::nullopt;
    seconds += *second;
    if (in.skip('.')) seconds += in.fraction();
  }
  return seconds;
}

}  // namespace

std::optional<CalendarDay> calendarDayOf(double date) {
  // A NaN compares false with both limits, so it needs its own test before the cast to an integer
  // below.
  if (std::isnan(date) || date < kFirstDate || date > kLastDate) return std::nullopt;
  // The whole days name the day, also below zero; the fraction's size is the time into it,
  // which may round up to the next midnight.
  const double days = std::trunc(date);
  // For 1.999999 the time is 86399.9 seconds, which rounds to 86400 and so gives day 2. For
  // -1.999999 the whole days are -1 and the next midnight is day 0, so one is added below zero as
  // well.
  const bool nextMidnight = std::round(std::fabs(date - days) * kSecondsPerDay) >= kSecondsPerDay;
  return civilFromDays(static_cast<std::int64_t>(days) + (nextMidnight ? 1 : 0) - kEpochOffset);
}

std::optional<double> dateFromIso8601(std::string_view text) {
  Scanner in(text);
  const auto year = in.digits(4);
  if (!year || !in.skip('-')) return std::nullopt;
  const auto month = in.digits(2);
  if (!month || !in.skip('-')) return std::nullopt;
  const auto day = in.digits(2);
  if (!day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // The scanner checks digits only; this refuses month 13 or 30 February.
  if (!date.ok()) return std::nullopt;

  double seconds = 0;
  if (in.skip('T') || in.skip(' ')) {
    const auto time = timeOfDay(in);
    if (!time) return std::nullopt;
    seconds = *time;
  }
  // Text left over, such as a zone suffix "Z", makes the whole value invalid.
  if (!in.atEnd()) return std::nullopt;

  const auto days =
      static_cast<double>(std::chrono::sys_days{date}.time_since_epoch().count() + kEpochOffset);
  const double fraction = seconds / kSecondsPerDay;
  // The time moves away from zero on both sides: 1899-12-29T06:00 has days -1 and fraction 0.25,
  // which gives -1.25 and not -0.75.
  return days < 0 ? days - fraction : days + fraction;
}

}  // namespace vantrel::database
