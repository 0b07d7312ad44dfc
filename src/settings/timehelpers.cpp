#include "settings/timehelpers.h"

#include <cmath>

#include "platform/filemeta.h"

namespace vastrel {

bool FileTimeToLocalDateTime(const FILETIME& fileTime, TDateTime& value) {
  const auto fields = platform::FileTimeToLocalFields(fileTime);
  TDateTime encoded = 0;
  if (!fields || !platform::TryEncodeDateTime(*fields, encoded)) return false;
  value = encoded;
  return true;
}

bool LocalDateTimeToFileTime(TDateTime value, FILETIME& fileTime) {
  // The zero day 1899-12-30 and earlier are refused: a time typed without a date lands on
  // the zero day, and no file is to get it.
  if (std::trunc(value) <= 0) return false;
  platform::DateTimeFields fields;
  if (!platform::DecodeDateTime(value, fields)) return false;
  const auto converted = platform::LocalFieldsToFileTime(fields);
  if (!converted) return false;
  fileTime = *converted;
  return true;
}

bool SetOneFileTime(const std::string& path, int selector, TDateTime value) {
  FILETIME fileTime;
  if (!LocalDateTimeToFileTime(value, fileTime)) return false;
  return platform::SetFileTimeOf(path, selector, fileTime);
}

}  // namespace vastrel
