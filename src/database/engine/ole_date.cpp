#include "database/engine/ole_date.h"

#include <cmath>
#include <cstdint>

namespace vantrel::database {
namespace {

constexpr std::int64_t kEpochOffset = 25569;  // days from 30 December 1899 to 1 January 1970
constexpr double kSecondsPerDay = 86400.0;

// Proleptic Gregorian day arithmetic relative to 1 January 1970.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDay civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month),
          static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1)};
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `width` decimal digits.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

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
  if (std::isnan(date) || date < kFirstDate || date > kLastDate) return std::nullopt;
  // The whole days name the day, also below zero; the fraction's size is the time into it,
  // which may round up to the next midnight.
  const double days = std::trunc(date);
  const bool nextMidnight = std::round(std::fabs(date - days) * kSecondsPerDay) >= kSecondsPerDay;
  return civilFromDays(static_cast<std::int64_t>(days) + (nextMidnight ? 1 : 0) - kEpochOffset);
}

std::optional<double> dateFromIso8601(std::string_view text) {
  Scanner in(text);
  const auto year = in.digits(4);
  if (!year || !in.skip('-')) return std::nullopt;
  const auto month = in.digits(2);
  if (!month || *month < 1 || *month > 12 || !in.skip('-')) return std::nullopt;
  const auto day = in.digits(2);
  if (!day || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;

  double seconds = 0;
  if (in.skip('T') || in.skip(' ')) {
    const auto time = timeOfDay(in);
    if (!time) return std::nullopt;
    seconds = *time;
  }
  if (!in.atEnd()) return std::nullopt;

  const auto days = static_cast<double>(daysFromCivil(*year, *month, *day) + kEpochOffset);
  const double fraction = seconds / kSecondsPerDay;
  return days < 0 ? days - fraction : days + fraction;
}

}  // namespace vantrel::database
