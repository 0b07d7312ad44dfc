/*
 * Checks FindFile's First/Next enumeration on a temporary drive C. The tests cover which entries a
 * DOS pattern and an attribute mask select, how TSearchRec and its FindData are filled, and which
 * unusual entries are reported or left out. First starts a search and returns false when nothing
 * matches; Next continues the same search until it returns false.
 */
#include "platform/findfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

class FindFileTest : public vastrel::testing::DriveCFixture {
 protected:
  std::set<std::string> Names(const std::string& pattern, std::uint32_t mask = faAnyFile) {
    std::set<std::string> names;
    FindFile find;
    TSearchRec rec;
    // A set ignores the order in which entries come back; a false First leaves it empty.
    for (bool ok = find.First(pattern, mask, rec); ok; ok = find.Next(rec)) names.insert(rec.Name);
    return names;
  }
};

TEST_F(FindFileTest, ReportsMatchingEntriesWithDotsBelowTheRoot) {
  dir_.MakeDir("sub");
  dir_.MakeFile("sub/a.txt");
  dir_.MakeFile("sub/B.TXT");
  dir_.MakeFile("sub/readme");
  dir_.MakeFile("sub/.hidden");
  using S = std::set<std::string>;
  EXPECT_EQ(Names(Dos("sub\\*.*")), (S{".", "..", "a.txt", "B.TXT", "readme", ".hidden"}));
  EXPECT_EQ(Names(Dos("sub\\*.txt")), (S{"a.txt", "B.TXT"}));
  EXPECT_EQ(Names(Dos("sub\\b.txt")), (S{"B.TXT"}));   // a plain name still ignores case
  EXPECT_EQ(Names(Dos("sub\\a.txt")), (S{"a.txt"}));
  EXPECT_EQ(Names("sub\\read*"), (S{"readme"}));       // relative to the current directory
  EXPECT_EQ(Names(Dos("*.*")), (S{"sub"}));            // a drive root has no dots
  // Clearing faHidden drops .hidden, and clearing faDirectory also drops . and .., so only the
  // three visible files are left.
  EXPECT_EQ(Names(Dos("sub\\*.*"), faAnyFile & ~faHidden & ~faDirectory), (S{"a.txt", "B.TXT", "readme"}));
  EXPECT_EQ(Names(Dos("missing\\*.*")), S{});
  // An unknown drive letter finds nothing instead of raising an error.
  EXPECT_EQ(Names("Q:\\*.*"), S{});
}

TEST_F(FindFileTest, FillsTheRecord) {
  // The DOS date and time in rec.Time are local time, so the zone is pinned to UTC.
  vastrel::testing::ScopedTimeZone tz("UTC");
  dir_.MakeFile("big", (5ULL << 30) + 7);  // sparse
  dir_.SetTimes("big", timespec{1'400'000'000, 100}, timespec{1'480'554'611, 987'654'321});
  FindFile find;
  TSearchRec rec;
  ASSERT_TRUE(find.First(Dos("big"), faAnyFile, rec));
  EXPECT_EQ(rec.Name, "big");
  EXPECT_EQ(rec.Attr, static_cast<std::int32_t>(faArchive));
  // 5·2^30 + 7 = 2^32 + 2^30 + 7, so the high word is 1 and the low word, which is also Size, is
  // 2^30 + 7.
  EXPECT_EQ(rec.Size, (1 << 30) + 7);  // the low 32 bits
  EXPECT_EQ(rec.FindData.nFileSizeHigh, 1u);
  EXPECT_EQ((std::uint64_t{rec.FindData.nFileSizeHigh} << 32) | rec.FindData.nFileSizeLow, (5ULL << 30) + 7);
  // 100 ns ticks since 1601: the seconds plus 11644473600, times 10^7, plus 987654321 ns truncated
  // to 9876543 ticks.
  EXPECT_EQ(Ticks(rec.FindData.ftLastWriteTime), 131250282119876543ULL);
  EXPECT_EQ(rec.FindData.ftLastAccessTime, FileTimeFromTimespec(timespec{1'400'000'000, 100}));
  // DOS packing: years since 1980 from bit 25, month from bit 21, day from bit 16, hour from bit
  // 11, minute from bit 5 and halved seconds in bits 0–4, so the write time's 11 seconds give 5.
  EXPECT_EQ(static_cast<std::uint32_t>(rec.Time), (36u << 25) | (12u << 21) | (1u << 16) | (1u << 11) | (10u << 5) | 5u);
  EXPECT_FALSE(find.Next(rec));
}

TEST_F(FindFileTest, SpecialEntries) {
  dir_.MakeDir("d");
  ASSERT_EQ(mkfifo(dir_.Path("d/fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink("nowhere", dir_.Path("d/broken").c_str()), 0);
  dir_.MakeFile("d/back\\slash");
  std::set<std::string> names;
  FindFile find;
  TSearchRec rec;
  for (bool ok = find.First(Dos("d\\*"), faAnyFile, rec); ok; ok = find.Next(rec)) {
    names.insert(rec.Name);
    // A fifo and a dangling link are listed as plain entries, without the directory bit and with
    // size 0.
    if (rec.Name == "fifo" || rec.Name == "broken") {
      EXPECT_EQ(rec.Attr & faDirectory, 0) << rec.Name;
      EXPECT_EQ(rec.FindData.nFileSizeLow, 0u) << rec.Name;
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "fifo", "broken"}));  // never the name with a backslash
}

TEST_F(FindFileTest, ShiftJisNameWithBackslashTrailByteIsReported) {
  // Under code page 932 the second byte of this name is a trail byte equal to the backslash byte,
  // so it must split neither the name nor the pattern.
  ScopedCodePage cp(932);
  dir_.MakeDir("\x83\x5C");
  dir_.MakeFile("\x83\x5C/x.txt");
  std::set<std::string> names;
  FindFile find;
  TSearchRec rec;
  for (bool ok = find.First(Dos("*.*"), faAnyFile, rec); ok; ok = find.Next(rec)) names.insert(rec.Name);
  EXPECT_EQ(names, std::set<std::string>{"\x83\x5C"});
  ASSERT_TRUE(find.First(Dos("\x83\x5C\\*.txt"), faAnyFile, rec));
  EXPECT_EQ(rec.Name, "x.txt");
}

}  // namespace
}  // namespace vastrel::platform
