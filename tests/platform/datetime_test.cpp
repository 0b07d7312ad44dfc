/*
 * Checks the date and file-time conversions. TDateTime counts days from 1899-12-30, with the time
 * of day as a fraction. FILETIME converts to and from timespec in 100-nanosecond ticks. Local and
 * DOS-packed times depend on the zone set by ScopedTimeZone.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include "platform/filetime.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

TEST(DateTimeTest, DaysCountFrom18991230) {
  TDateTime v = 0;
  ASSERT_TRUE(TryEncodeDateTime({1899, 12, 30, 0, 0, 0, 0}, v));
  EXPECT_EQ(v, 0.0);
  // 2016-12-01 lies 42705 days after the zero day, and noon adds 0.5.
  ASSERT_TRUE(TryEncodeDateTime({2016, 12, 1, 12, 0, 0, 0}, v));
  EXPECT_DOUBLE_EQ(v, 42705.5);
  // Before the epoch the fraction still counts forward from midnight.
  ASSERT_TRUE(TryEncodeDateTime({1899, 12, 29, 6, 0, 0, 0}, v));
  // The whole part -1 picks the day and the fraction's size, 0.25, picks 06:00. So -1.25 is not
  // read as 18:00 on 28 December.
  EXPECT_DOUBLE_EQ(v, -1.25);
  DateTimeFields f;
  ASSERT_TRUE(DecodeDateTime(-1.25, f));
  EXPECT_EQ(f, (DateTimeFields{1899, 12, 29, 6, 0, 0, 0}));
}

TEST(DateTimeTest, RoundTripKeepsMilliseconds) {
  // Years 1601 and 9999, a leap day and milliseconds 1 and 999 must all come back unchanged after
  // an encode and a decode.
  for (const DateTimeFields& in : {DateTimeFields{2016, 12, 1, 10, 10, 10, 999}, DateTimeFields{1601, 1, 1, 0, 0, 0, 1},
                                   DateTimeFields{9999, 12, 31, 23, 59, 59, 999}, DateTimeFields{2000, 2, 29, 0, 0, 0, 0}}) {
    TDateTime v = 0;
    ASSERT_TRUE(TryEncodeDateTime(in, v));
    DateTimeFields out;
    ASSERT_TRUE(DecodeDateTime(v, out));
    EXPECT_EQ(out, in) << in.year;
  }
}

TEST(DateTimeTest, RejectsInvalidFields) {
  TDateTime v = 0;
  // 29 February of a non-leap year, month 13, hour 24 and year 0 must each be refused.
  for (const DateTimeFields& f : {DateTimeFields{2015, 2, 29, 0, 0, 0, 0}, DateTimeFields{2016, 13, 1, 0, 0, 0, 0},
                                  DateTimeFields{2016, 1, 1, 24, 0, 0, 0}, DateTimeFields{0, 1, 1, 0, 0, 0, 0}})
    EXPECT_FALSE(TryEncodeDateTime(f, v)) << f.year << "/" << f.month << "/" << f.day << " " << f.hour;
}

TEST(DateTimeTest, TextFormat) {
  TDateTime v = 0;
  ASSERT_TRUE(TryEncodeDateTime({2016, 12, 1, 10, 10, 10, 600}, v));
  // The 600 milliseconds are dropped, not rounded up to the next second.
  EXPECT_EQ(DateTimeText(v), "2016/12/01 10:10:10");
  EXPECT_EQ(DateTimeText(0.0), "1899/12/30 00:00:00");
}

TEST(FileTimeTest, TicksAndTimespec) {
  const timespec ts{1480554610, 123456789};  // 2016-12-01 01:10:10.123456789 UTC
  const FILETIME ft = FileTimeFromTimespec(ts);
  // Ticks are 100 ns, so 123456789 ns becomes a count ending in 1234567, and the round trip loses
  // the last two digits.
  EXPECT_EQ(Ticks(ft), 131250282101234567ULL);
  const timespec back = TimespecFromFileTime(ft);
  EXPECT_EQ(back.tv_sec, ts.tv_sec);
  EXPECT_EQ(back.tv_nsec, 123456700);
  // -11644473601 is one second before the 1601 tick zero, and the result is expected to be 0.
  EXPECT_EQ(Ticks(FileTimeFromTimespec(timespec{-11644473601, 0})), 0u);
}

TEST(FileTimeTest, LocalTimeUsesTheOffsetInForceAtThatDate) {
  vastrel::testing::ScopedTimeZone tz("Europe/Berlin");
  // 2016-07-01 10:00 UTC is 12:00 summer time; 2016-12-01 10:00 UTC is 11:00 winter time.
  const auto summer = FileTimeToLocalFields(FileTimeFromTimespec(timespec{1467367200, 0}));
  const auto winter = FileTimeToLocalFields(FileTimeFromTimespec(timespec{1480586400, 0}));
  ASSERT_TRUE(summer && winter);
  EXPECT_EQ(summer->hour, 12);
  EXPECT_EQ(winter->hour, 11);
}

TEST(FileTimeTest, DosDateTimePacking) {
  vastrel::testing::ScopedTimeZone tz("UTC");
  // 2016-12-01 01:10:11 UTC: year 36, month 12, day 1, 01:10, 11 / 2 = 5.
  EXPECT_EQ(DosDateTimeOf(timespec{1480554611, 0}), (36u << 25) | (12u << 21) | (1u << 16) | (1u << 11) | (10u << 5) | 5u);
  EXPECT_EQ(DosDateTimeOf(timespec{0, 0}), 0u);  // 1970 lies before the layout's range
}

}  // namespace
}  // namespace vastrel::platform
