// The date-time value: days since 1899-12-30 as a double, the fraction being the time of
// day. It carries local time and keeps milliseconds. Before 1899-12-30 the integral part is
// negative and the fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
#pragma once

#include <cstdint>
#include <string>

namespace vastrel::platform {

using TDateTime = double;

struct DateTimeFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  bool operator==(const DateTimeFields&) const = default;
};

// Encodes calendar fields; false when they form no valid date (years 1-9999) or time.
bool TryEncodeDateTime(const DateTimeFields& f, TDateTime& out);

// Decodes a value to calendar fields (time rounded to milliseconds); false out of range.
bool DecodeDateTime(TDateTime value, DateTimeFields& out);

// The one date-time text of the program: "yyyy/mm/dd hh:nn:ss". Empty when out of range.
std::string DateTimeText(TDateTime value);

// The present local time (the system clock).
TDateTime Now();

}  // namespace vastrel::platform
