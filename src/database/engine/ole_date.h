#pragma once

#include <optional>
#include <string_view>

namespace vantrel::database {

struct CalendarDay {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// The range of date values that have a calendar day: 1 January 100 to 31 December 9999.
inline constexpr double kFirstDate = -657434.0;
inline constexpr double kLastDate = 2958465.0;

// The calendar day of a date value (days since 30 December 1899; the fraction is the time
// of day, also below zero, where -1.25 is 29 December 1899 at 06:00), with the time
// rounded to the nearest second. None outside the range, and for a value that is not a number.
std::optional<CalendarDay> calendarDayOf(double date);

// The date value of an ISO 8601 text "YYYY-MM-DD", optionally followed by "T" or a blank
// and "HH:MM", ":SS" and a fraction of seconds. None for any other text.
std::optional<double> dateFromIso8601(std::string_view text);

}  // namespace vantrel::database
