/*
 * Converts between FILETIME ticks, timespec, local calendar fields and the packed MS-DOS
 * date-time. Ticks and FileTimeFromTicks join and split the two 32-bit halves; the other
 * conversions go through them and kUnixEpochInFileTimeSeconds.
 */
#include "platform/filetime.h"

namespace vastrel::platform {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;

std::optional<DateTimeFields> LocalFields(time_t seconds, int msec) {
  struct tm tm {};
  if (localtime_r(&seconds, &tm) == nullptr) return std::nullopt;
  // A leap second of 60 is clamped to 59.
  DateTimeFields f{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                   tm.tm_sec > 59 ? 59 : tm.tm_sec, msec};
  return f;
}

}  // namespace

std::uint64_t Ticks(const FILETIME& ft) {
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FileTimeFromTicks(std::uint64_t ticks) {
  return FILETIME{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

FILETIME FileTimeFromTimespec(const timespec& ts) {
  const std::int64_t seconds = static_cast<std::int64_t>(ts.tv_sec) + kUnixEpochInFileTimeSeconds;
  // Before 1601 the shifted seconds are negative, and the zero FILETIME is returned.
  if (seconds < 0) return {};
  // Unix time 0 with 500 ns gives 11644473600 * 10^7 + 5 ticks.
  return FileTimeFromTicks(static_cast<std::uint64_t>(seconds) * kTicksPerSecond +
                           static_cast<std::uint64_t>(ts.tv_nsec) / 100);
}

timespec TimespecFromFileTime(const FILETIME& ft) {
  const std::uint64_t ticks = Ticks(ft);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(ticks / kTicksPerSecond) -
                                  kUnixEpochInFileTimeSeconds);
  ts.tv_nsec = static_cast<long>(ticks % kTicksPerSecond * 100);
  return ts;
}

std::optional<DateTimeFields> FileTimeToLocalFields(const FILETIME& ft) {
  const std::uint64_t ticks = Ticks(ft);
  // Ticks at or above 2^63 are treated as out of range.
  if (ticks >= 0x8000'0000'0000'0000ULL) return std::nullopt;
  const timespec ts = TimespecFromFileTime(ft);
  return LocalFields(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1'000'000));
}

std::optional<FILETIME> LocalFieldsToFileTime(const DateTimeFields& f) {
  if (f.year < 1601) return std::nullopt;
  struct tm tm {};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;
  tm.tm_yday = -1;  // stays -1 only when mktime fails
  const time_t t = mktime(&tm);
  // -1 is also a valid result, one second before 1970, so only an untouched tm_yday marks failure.
  if (t == static_cast<time_t>(-1) && tm.tm_yday == -1) return std::nullopt;
  const std::int64_t seconds = static_cast<std::int64_t>(t) + kUnixEpochInFileTimeSeconds;
  // Dates before 1601 UTC and milliseconds outside 0-999 are rejected.
  if (seconds < 0 || f.msec < 0 || f.msec > 999) return std::nullopt;
  return FileTimeFromTicks(static_cast<std::uint64_t>(seconds) * kTicksPerSecond +
                           static_cast<std::uint64_t>(f.msec) * 10'000);
}

std::uint32_t DosDateTimeOf(const timespec& ts) {
  struct tm tm {};
  if (localtime_r(&ts.tv_sec, &tm) == nullptr) return 0;
  const int year = tm.tm_year + 1900;
  if (year < 1980 || year > 2107) return 0;
  // Year minus 1980 takes bits 25-31, month 21-24, day 16-20, hour 11-15, minute 5-10 and seconds
  // / 2 bits 0-4. So 2000-01-02 03:04:06 gives (20<<25)|(1<<21)|(2<<16)|(3<<11)|(4<<5)|3.
  return static_cast<std::uint32_t>(year - 1980) << 25 | static_cast<std::uint32_t>(tm.tm_mon + 1) << 21 |
         static_cast<std::uint32_t>(tm.tm_mday) << 16 | static_cast<std::uint32_t>(tm.tm_hour) << 11 |
         static_cast<std::uint32_t>(tm.tm_min) << 5 | static_cast<std::uint32_t>(tm.tm_sec / 2);
}

}  // namespace vastrel::platform
