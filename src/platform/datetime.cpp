/*
 * Converts between date-time fields and TDateTime, a double that counts days from the epoch named
 * by kDaysTo1899_12_30 and holds the time of day as its fraction. It also formats a value and
 * reads the current local time. Both directions go through day counts since the Unix epoch, using
 * the civil-date formulas. Years outside 1 to 9999 are rejected both ways.
 */
#include "platform/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace vastrel::platform {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kDaysTo1899_12_30 = -25'569;  // relative to 1970-01-01

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, which puts the leap day at the end of the year. For the Unix
  // epoch this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and so the result 0.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t doe = days - era * 146'097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

bool TryEncodeDateTime(const DateTimeFields& f, TDateTime& out) {
  // Days are checked against the real month length, so day 29 of month 2 passes only in leap
  // years.
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > DaysInMonth(f.year, f.month))
    return false;
  if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59 ||
      f.msec < 0 || f.msec > 999)
    return false;
  const double date = static_cast<double>(DaysFromCivil(f.year, f.month, f.day) - kDaysTo1899_12_30);
  const double time =
      static_cast<double>(((f.hour * 60 + f.minute) * 60 + f.second) * 1000 + f.msec) / kMsPerDay;
  // Before the epoch the time of day is subtracted, so day -1 at noon gives -1.5.
  out = date >= 0 ? date + time : date - time;
  return true;
}

bool DecodeDateTime(TDateTime value, DateTimeFields& out) {
  // The magnitude limit keeps the conversion to a 64-bit day count in range; the year check below
  // applies the exact bound.
  if (!std::isfinite(value) || std::fabs(value) > 3'000'000.0) return false;
  std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
  // The magnitude of the fraction is taken, matching the encoding, where negative dates carry the
  // time subtracted.
  std::int64_t ms = std::llround(std::fabs(value - static_cast<double>(days)) * kMsPerDay);
  // For example, a fraction of 0.999999999 rounds to 86,400,000 ms and becomes 0 ms of the
  // following day.
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ms -= kMsPerDay;
    ++days;
  }
  DateTimeFields f;
  CivilFromDays(days + kDaysTo1899_12_30, f.year, f.month, f.day);
  if (f.year < 1 || f.year > 9999) return false;
  f.msec = static_cast<int>(ms % 1000);
  f.second = static_cast<int>(ms / 1000 % 60);
  f.minute = static_cast<int>(ms / 60'000 % 60);
  f.hour = static_cast<int>(ms / 3'600'000);
  out = f;
  return true;
}

std::string DateTimeText(TDateTime value) {
  DateTimeFields f;
  // A value that cannot be decoded gives an empty string, and milliseconds are not shown.
  if (!DecodeDateTime(value, f)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

TDateTime Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm {};
  localtime_r(&ts.tv_sec, &tm);
  TDateTime value = 0;
  // A leap second of 60 is clamped to 59, which the encoder accepts. Milliseconds come from the
  // nanoseconds, and value stays 0 if encoding fails.
  TryEncodeDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec,
                     static_cast<int>(ts.tv_nsec / 1'000'000)},
                    value);
  return value;
}

}  // namespace vastrel::platform
