/*
 * A table-driven check of TryStrToDateTime. Each case gives typed text and either the expected
 * DateTimeText of the result or nullptr for a rejection.
 */
#include "platform/datetimereader.h"

#include <gtest/gtest.h>

namespace vastrel::platform {
namespace {

struct ReadCase {
  const char* name;
  const char* text;
  const char* expected;  // nullptr: fails
};

class DateTimeReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateTimeReaderTest, ReadsAsTheUserTypedIt) {
  const ReadCase& c = GetParam();
  TDateTime value = 0;
  // 2026 stands in for a missing year, so "1/5 7:30" becomes 2026/01/05. One- and two-digit years
  // land in the 2000s, as "7/2/3" gives 2007.
  const bool ok = TryStrToDateTime(c.text, value, 2026);
  // Acceptance must match the table both ways, so accepting a bad input fails as surely as
  // rejecting a good one.
  ASSERT_EQ(ok, c.expected != nullptr) << c.text;
  if (ok) {
    EXPECT_EQ(DateTimeText(value), c.expected);
  }
}

// AM/PM may come before or after the time: 12 PM stays 12, 12 AM becomes 0, and 13 with PM is
// refused. A time alone lands on the zero day, 1899/12/30.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeReaderTest,
    ::testing::Values(ReadCase{"ShownText", "2016/12/01 10:10:10", "2016/12/01 10:10:10"},
                      ReadCase{"DateAloneIsMidnight", "2024/1/5", "2024/01/05 00:00:00"},
                      ReadCase{"HourAndMinute", "2024/01/05 7:30", "2024/01/05 07:30:00"},
                      ReadCase{"MonthDayOfThisYear", "1/5 7:30", "2026/01/05 07:30:00"},
                      ReadCase{"TwoDigitYear", "24/01/05 10:00:00", "2024/01/05 10:00:00"},
                      ReadCase{"OneDigitYear", "7/2/3", "2007/02/03 00:00:00"},
                      ReadCase{"ImpossibleDate", "2024/02/30 10:00:00", nullptr},
                      ReadCase{"Month13", "2024/13/01", nullptr},
                      ReadCase{"Hour24", "2024/01/01 24:00", nullptr},
                      ReadCase{"NotADate", "abc", nullptr},
                      ReadCase{"Empty", "", nullptr},
                      ReadCase{"TimeAloneIsOnTheZeroDay", "10:00", "1899/12/30 10:00:00"},
                      ReadCase{"PmAfter", "2024/01/05 7:30 PM", "2024/01/05 19:30:00"},
                      ReadCase{"AmBefore", "2024/01/05 am 12:15", "2024/01/05 00:15:00"},
                      ReadCase{"TwelvePm", "2024/01/05 12:00pm", "2024/01/05 12:00:00"},
                      ReadCase{"HourThirteenWithPm", "2024/01/05 13:00 PM", nullptr},
                      ReadCase{"BlanksSkipped", "  2024 / 1 / 5   7 : 30 : 05", "2024/01/05 07:30:05"},
                      ReadCase{"SlashAfterTheDate", "2024/1/5/ 8:00", "2024/01/05 08:00:00"},
                      ReadCase{"TextAfterACompleteTime", "2024/1/5 8:00:01 extra", "2024/01/05 08:00:01"},
                      ReadCase{"TextInsteadOfATime", "2024/1/5 x", nullptr},
                      ReadCase{"LeapDay", "2024/2/29", "2024/02/29 00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vastrel::platform
