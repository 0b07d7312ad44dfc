// Reading a typed date and time, as the user's date settings say (year-month-day, "/" and
// ":" on the systems the program is made for):
// - the date is year/month/day; two numbers are month/day of the current year; a one- or
//   two-digit year lies in the current century;
// - after the date may come one more "/" and blanks, then the time: hour[:minute[:second]],
//   missing parts 0, no time at all midnight; an AM/PM marker (or the locale's own) before
//   or after the time makes it a 12-hour time;
// - blanks before any number or separator are skipped; text after a complete time is not
//   looked at;
// - a text that is only a time is that time on 1899-12-30, the zero day of the scale;
// - anything else, impossible dates and times included, fails.
#pragma once

#include <string_view>

#include "platform/datetime.h"

namespace vastrel::platform {

// Reads text; false when it is no date-time. currentYear: the year two-number dates and
// short years refer to (0: the present year of the local clock).
bool TryStrToDateTime(std::string_view text, TDateTime& value, int currentYear = 0);

}  // namespace vastrel::platform
