// Conversions between file time stamps and local date-time values, and the setting of one
// time stamp. Local time uses the zone's offset in force at the date converted.
#pragma once

#include <string>

#include "platform/datetime.h"
#include "platform/filetime.h"

namespace vastrel {

using platform::FILETIME;
using platform::TDateTime;

// A UTC FILETIME as a local date-time value; false (value untouched) when out of range.
bool FileTimeToLocalDateTime(const FILETIME& fileTime, TDateTime& value);

// A local date-time value as a UTC FILETIME; false for dates on or before 1899-12-30 (the
// zero day of the scale, where a time typed without a date lands) and for invalid values.
bool LocalDateTimeToFileTime(TDateTime value, FILETIME& fileTime);

// Sets one time stamp of path: selector 1 creation, 2 last access, 4 last write. False, with
// nothing changed, when the entry cannot be opened for writing or the value is no FILETIME.
bool SetOneFileTime(const std::string& path, int selector, TDateTime value);

}  // namespace vastrel
