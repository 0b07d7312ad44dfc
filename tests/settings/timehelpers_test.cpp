/*
 * Tests the conversions between local date-time values and file timestamps by way of real files in
 * a temporary folder serving as drive C:. One test sets each of the three timestamps from a local
 * value under a chosen time zone, then checks both the stored unix seconds and the text read back.
 * Another checks that dates up to 1899/12/30 are refused and leave the file's times alone. Others
 * check a read-only file against a folder, and a file time that cannot be converted.
 */
#include "settings/timehelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/filemeta.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

// Encodes local calendar fields with zero milliseconds; a failed encoding records a non-fatal
// failure and returns 0.
TDateTime Local(int y, int mo, int d, int h, int mi, int s) {
  TDateTime v = 0;
  EXPECT_TRUE(platform::TryEncodeDateTime({y, mo, d, h, mi, s, 0}, v));
  return v;
}

class TimeHelpersTest : public testing::DriveCFixture {
 protected:
  // On a read failure this records a non-fatal failure and returns a default-constructed info.
  platform::FileInfo Info(const std::string& relative) {
    platform::FileInfo info;
    EXPECT_TRUE(platform::ReadFileInfo(dir_.Path(relative), info));
    return info;
  }
};

// 2016/12/01 10:10:10 set as local time and read back gives the same text, in a zone
// without summer time and in one with it (both in winter and in summer).
TEST_F(TimeHelpersTest, LocalTimeRoundTripThroughTheFile) {
  struct Case {
    const char* zone;
    TDateTime value;
    std::uint64_t utcSeconds;
  };
  const Case cases[] = {
      {"Asia/Tokyo", Local(2016, 12, 1, 10, 10, 10), 1'480'554'610},
      {"Europe/Berlin", Local(2016, 12, 1, 10, 10, 10), 1'480'583'410},
      {"Europe/Berlin", Local(2016, 7, 1, 10, 10, 10), 1'467'360'610},
  };
  dir_.MakeFile("f");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // TZ stays switched only for this case's iteration, so each zone governs the local-to-UTC step
    // of its own three stamps.
    testing::ScopedTimeZone tz(c.zone);
    for (int selector : {platform::kCreationTime, platform::kLastAccessTime, platform::kLastWriteTime}) {
      ASSERT_TRUE(SetOneFileTime(DriveCFixture::Dos("f"), selector, c.value));
      const platform::FileInfo info = Info("f");
      // Picks the stamp by selector number: 1 is creation, 2 is last access, any other is last
      // write.
      const FILETIME stamp = selector == 1 ? info.creation : selector == 2 ? info.lastAccess : info.lastWrite;
      EXPECT_EQ(platform::TimespecFromFileTime(stamp).tv_sec, static_cast<time_t>(c.utcSeconds));
      TDateTime back = 0;
      ASSERT_TRUE(FileTimeToLocalDateTime(stamp, back));
      EXPECT_EQ(platform::DateTimeText(back), platform::DateTimeText(c.value));
    }
  }
}

TEST_F(TimeHelpersTest, DatesUpToTheZeroDayAreRefusedAndChangeNothing) {
  testing::ScopedTimeZone tz("Asia/Tokyo");
  dir_.MakeFile("f");
  // Distinct second and nanosecond values, so any change to the access or write time shows in the
  // comparison below.
  dir_.SetTimes("f", timespec{1'400'000'000, 5'000}, timespec{1'500'000'000, 7'000});
  const platform::FileInfo before = Info("f");
  FILETIME ft;
  EXPECT_FALSE(LocalDateTimeToFileTime(Local(1600, 12, 31, 23, 59, 59), ft));
  EXPECT_FALSE(LocalDateTimeToFileTime(0.5, ft));  // a time without a date: 1899/12/30 12:00
  EXPECT_FALSE(LocalDateTimeToFileTime(Local(1899, 12, 30, 23, 59, 59), ft));
  // 1899/12/31 00:00:00, one day after the zero day, is accepted.
  EXPECT_TRUE(LocalDateTimeToFileTime(Local(1899, 12, 31, 0, 0, 0), ft));
  for (int selector : {1, 2, 4}) {
    EXPECT_FALSE(SetOneFileTime(DriveCFixture::Dos("f"), selector, Local(1500, 6, 1, 10, 10, 10)));
    // 10.0 / 24 is 10:00 on the zero day itself, so it must be refused like a date-less time.
    EXPECT_FALSE(SetOneFileTime(DriveCFixture::Dos("f"), selector, 10.0 / 24));
  }
  const platform::FileInfo after = Info("f");
  EXPECT_EQ(after.creation, before.creation);
  EXPECT_EQ(after.lastAccess, before.lastAccess);
  EXPECT_EQ(after.lastWrite, before.lastWrite);
}

TEST_F(TimeHelpersTest, ReadOnlyFileAndFolder) {
  dir_.MakeFile("ro");
  dir_.MakeDir("dir");
  ASSERT_TRUE(platform::SetFileAttributes(DriveCFixture::Dos("ro"), platform::faReadOnly));
  // The same time is refused for the read-only file and accepted for the folder.
  EXPECT_FALSE(SetOneFileTime(DriveCFixture::Dos("ro"), 4, Local(2016, 12, 1, 10, 10, 10)));
  EXPECT_TRUE(SetOneFileTime(DriveCFixture::Dos("dir"), 4, Local(2016, 12, 1, 10, 10, 10)));
}

TEST(FileTimeConversionTest, OutOfRangeFileTimeFails) {
  // The 42.0 seed shows that a failed conversion leaves the output untouched.
  TDateTime value = 42.0;
  EXPECT_FALSE(FileTimeToLocalDateTime(platform::FileTimeFromTicks(0x8000'0000'0000'0000ULL), value));
  EXPECT_EQ(value, 42.0);
}

}  // namespace
}  // namespace vastrel
