/*
 * Checks both directions of the OLE date conversion, in which a date is a count of days from 30
 * December 1899 with the time of day as its fraction. dateFromIso8601 reads text and calendarDayOf
 * gives the calendar day; each returns an empty result for input it does not accept.
 */
#include "database/engine/ole_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantrel::database {
namespace {

TEST(OleDate, IsoTextGivesTheDayCountWithTheTimeOfDayAsFraction) {
  const struct {
    const char* text;
    // Noon is half a day and half a second is 0.5 / 86400 of one, which gives the sum in the case
    // with fractional seconds.
    double expected;
  } cases[] = {
      {"1899-12-30", 0},
      {"1899-12-31 18:00", 1.75},
      {"1899-12-29T06:00:00", -1.25},  // before the epoch the fraction counts away from zero
      {"1900-03-01", 61},
      {"2000-02-29 12:00:00.5", 36585.5 + 0.5 / 86400},
      {"9999-12-31", 2958465},
      {"0100-01-01", -657434},
  };
  for (const auto& c : cases) {
    const auto date = dateFromIso8601(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_DOUBLE_EQ(*date, c.expected) << c.text;
  }
}

TEST(OleDate, TextThatIsNotAnIsoDateGivesNone) {
  for (const char* text : {"", "1900-02-29", "2024-13-01", "2024-00-10", "2024-04-31",
                           "2024-01-01 24:00", "2024-01-01 10:60", "2024-01-01 10", "2024-1-01",
                           "2024-01-01x", "2024-01-01T10:00Z", " 2024-01-01"}) {
    EXPECT_FALSE(dateFromIso8601(text)) << text;
  }
}

TEST(OleDate, CalendarDayRoundsToTheSecondAndKeepsToItsRange) {
  // 1.9999999 is under a hundredth of a second short of midnight, so it rounds up to day 2, 1
  // January 1900.
  const struct {
    double date;
    int year, month, day;
  } cases[] = {
      {0, 1899, 12, 30},          {1.75, 1899, 12, 31},    {-1.25, 1899, 12, 29},
      {-0.5, 1899, 12, 30},       {-1.0, 1899, 12, 29},    {1.9999999, 1900, 1, 1},
      {-1.9999999, 1899, 12, 30}, {2958465, 9999, 12, 31}, {-657434, 100, 1, 1},
      {60, 1900, 2, 28},          {61, 1900, 3, 1},
  };
  for (const auto& c : cases) {
    const auto day = calendarDayOf(c.date);
    ASSERT_TRUE(day) << c.date;
    EXPECT_EQ(day->year, c.year) << c.date;
    EXPECT_EQ(day->month, c.month) << c.date;
    EXPECT_EQ(day->day, c.day) << c.date;
  }
  // The limits apply to the fraction too: 2958465 is accepted above, 2958465.5 is not.
  for (const double date : {2958465.5, 2958466.0, -657434.5, -657435.0,
                            std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_FALSE(calendarDayOf(date)) << date;
  }
}

}  // namespace
}  // namespace vantrel::database
