// FILETIME: 100-ns ticks since 1601-01-01 UTC, and its Linux counterparts.
//
// FILETIME = (unix seconds + 11644473600) * 10^7 + nanoseconds / 100. Local time is the
// zone's offset in force at the given date (localtime_r / mktime with tm_isdst = -1), so a
// shown time is the file's true local time and matches `ls -l`.
#pragma once

#include <time.h>

#include <cstdint>
#include <optional>

#include "platform/datetime.h"

namespace vastrel::platform {

struct FILETIME {
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
  bool operator==(const FILETIME&) const = default;
};

inline constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11'644'473'600;

std::uint64_t Ticks(const FILETIME& ft);
FILETIME FileTimeFromTicks(std::uint64_t ticks);

// A Linux time as FILETIME; times before 1601 give 0.
FILETIME FileTimeFromTimespec(const timespec& ts);
// A FILETIME as a Linux time (exact to 100 ns).
timespec TimespecFromFileTime(const FILETIME& ft);

// Calendar fields of a FILETIME in local time; nothing when out of range.
std::optional<DateTimeFields> FileTimeToLocalFields(const FILETIME& ft);
// The FILETIME of local calendar fields; nothing before 1601-01-01 UTC or when invalid.
std::optional<FILETIME> LocalFieldsToFileTime(const DateTimeFields& f);

// The local time packed in the MS-DOS date-time layout (years 1980-2107), else 0.
std::uint32_t DosDateTimeOf(const timespec& ts);

}  // namespace vastrel::platform
