/*
 * Parses typed date-time text with a small cursor-based scanner: ScanDate reads year/month/day or
 * month/day, ScanTime reads the clock part, and TryStrToDateTime joins the two. Each scan step
 * skips blanks first and leaves the cursor just after what it consumed, so the time scan starts
 * where the date ended. When reading a date fails, or a date is followed by text that is no time,
 * the whole text is read again from its start as a time alone.
 */
#include "platform/datetimereader.h"

#include <langinfo.h>
#include <strings.h>

#include <cstring>
#include <ctime>
#include <string>

namespace vastrel::platform {
namespace {

class Scanner {
 public:
  // Only a view is kept, so the text must outlive the scanner.
  explicit Scanner(std::string_view text) : s_(text) {}

  std::size_t pos() const { return pos_; }
  void set_pos(std::size_t pos) { pos_ = pos; }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }

  void SkipBlanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }

  // A run of digits; digits counts them.
  bool Number(int& value, int& digits) {
    SkipBlanks();
    digits = 0;
    long v = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      // Digits past the ninth are counted but not added, so v stays below 10^9 and fits an int;
      // such a long run then fails.
      if (digits < 9) v = v * 10 + (s_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    value = static_cast<int>(v);
    return digits > 0 && digits <= 9;
  }

  bool Char(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // An AM or PM marker ("AM"/"PM" in any case, or the locale's own); 0 none, 1 AM, 2 PM.
  int AmPm() {
    SkipBlanks();
    const std::string_view rest = s_.substr(pos_);
    auto take = [&](std::string_view marker, int result) {
      if (marker.empty() || rest.size() < marker.size() ||
          strncasecmp(rest.data(), marker.data(), marker.size()) != 0)
        return 0;
      pos_ += marker.size();
      return result;
    };
    if (int r = take("AM", 1)) return r;
    if (int r = take("PM", 2)) return r;
    // The English markers are tried first; an empty locale marker never matches, because take
    // rejects it.
    if (int r = take(nl_langinfo(AM_STR), 1)) return r;
    return take(nl_langinfo(PM_STR), 2);
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

int PresentYear() {
  const time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

bool ScanDate(Scanner& sc, int currentYear, TDateTime& date) {
  int n[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  if (!sc.Number(n[0], digits[0]) || !sc.Char('/') || !sc.Number(n[1], digits[1])) return false;
  int count = 2;
  // Without a third number the cursor goes back before the second "/", so "12/25/" still reads as
  // month/day and that "/" is taken as the one allowed after the date.
  const std::size_t afterTwo = sc.pos();
  if (sc.Char('/') && sc.Number(n[2], digits[2]))
    count = 3;
  else
    sc.set_pos(afterTwo);
  int year = currentYear, month = n[0], day = n[1];
  if (count == 3) {
    year = n[0];
    month = n[1];
    day = n[2];
    // Only a year written with one or two digits is moved into the century: with currentYear 2024,
    // "24/3/5" gives 2024-03-05, while "0024/3/5" stays year 24.
    if (digits[0] <= 2) year += currentYear / 100 * 100;
  }
  const std::size_t afterDate = sc.pos();
  if (!sc.Char('/')) sc.set_pos(afterDate);  // one more "/" may follow the date
  return TryEncodeDateTime({year, month, day, 0, 0, 0, 0}, date);
}

// hour[:minute[:second]] with an optional AM/PM marker before or after.
bool ScanTime(Scanner& sc, TDateTime& time) {
  int marker = sc.AmPm();
  int hour = 0, minute = 0, second = 0, digits = 0;
  if (!sc.Number(hour, digits)) return false;
  if (sc.Char(':')) {
    if (!sc.Number(minute, digits)) return false;
    if (sc.Char(':') && !sc.Number(second, digits)) return false;
  }
  if (marker == 0) marker = sc.AmPm();
  if (marker != 0) {
    if (hour < 1 || hour > 12) return false;
    // 12 AM becomes 0 and 12 PM stays 12, while 1 PM becomes 13.
    hour = hour % 12 + (marker == 2 ? 12 : 0);
  }
  // The time is encoded on the zero day, so its value is the fraction of the day alone.
  return TryEncodeDateTime({1899, 12, 30, hour, minute, second, 0}, time);
}

}  // namespace

bool TryStrToDateTime(std::string_view text, TDateTime& value, int currentYear) {
  if (currentYear == 0) currentYear = PresentYear();
  Scanner sc(text);
  TDateTime date = 0, time = 0;
  if (ScanDate(sc, currentYear, date) && (sc.AtEnd() || ScanTime(sc, time))) {
    // Before the zero day the time is subtracted, because the fraction counts forward from
    // midnight on the negative scale: 1899-12-29 is -1 and 06:00 is 0.25, giving -1.25.
    value = date >= 0 ? date + time : date - time;
    return true;
  }
  // Only a time: on the zero day.
  Scanner timeOnly(text);
  // A fresh scanner starts again at the first character, whatever the date attempt consumed.
  if (!ScanTime(timeOnly, time)) return false;
  value = time;
  return true;
}

}  // namespace vastrel::platform
