/*
 * Tests TSearchRecs, the listing of one folder. SetPath reads a DOS path with a wildcard: folders
 * are kept whatever the wildcard, files only when they match, and the result is ordered by the
 * sort flags. An unchanged path is not read again but Refresh rereads it; an unusable path keeps
 * the previous listing; an empty path lists the drives. GetRec, PutRec and DeleteRec throw
 * ERangeError outside 0..Count()-1. The compare functions order times as unsigned and sizes as
 * 64-bit.
 */
#include "listing/searchrecs.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "listing/filehelpers.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/findfile.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

std::vector<std::string> Names(const TSearchRecs& recs) {
  std::vector<std::string> names;
  TSearchRec rec;
  for (int i = 0; i < recs.Count(); ++i) {
    recs.GetRec(i, rec);
    names.push_back(rec.Name);
  }
  return names;
}

using V = std::vector<std::string>;

class SearchRecsTest : public testing::DriveCFixture {
 protected:
  // Every test starts under code page 65001, held for the fixture's lifetime.
  SearchRecsTest() { platform_cp_ = std::make_unique<platform::ScopedCodePage>(65001); }
  std::unique_ptr<platform::ScopedCodePage> platform_cp_;
  TSearchRecs recs_;
};

TEST_F(SearchRecsTest, ReadsFoldersWhateverTheWildcardAndMatchingFiles) {
  dir_.MakeDir("empty");
  dir_.MakeDir("w");
  dir_.MakeDir("w/sub");
  dir_.MakeDir("w/.git");
  dir_.MakeFile("w/a.txt");
  dir_.MakeFile("w/b.doc");
  dir_.MakeFile("w/.hidden.txt");
  dir_.MakeFile("w/sys.txt");
  const std::string system = "0x4";
  // sys.txt gets a system attribute through its DOS attribute extended attribute; the listings
  // still show it.
  ASSERT_EQ(setxattr(dir_.Path("w/sys.txt").c_str(), "user.DOSATTRIB", system.data(), system.size(), 0), 0);

  // Folders come before files, names starting with a dot are shown and sort first, and "*.none"
  // still lists both folders.
  const std::pair<std::string, V> cases[] = {
      {"C:\\empty\\*.*", V{}},
      {"C:\\w\\*.*", V{".git", "sub", ".hidden.txt", "a.txt", "b.doc", "sys.txt"}},
      {"C:\\w\\*.txt", V{".git", "sub", ".hidden.txt", "a.txt", "sys.txt"}},
      {"C:\\w\\*.none", V{".git", "sub"}},
  };
  for (const auto& [path, names] : cases) {
    recs_.SetPath(path);
    EXPECT_EQ(recs_.FPath(), path);
    EXPECT_EQ(Names(recs_), names) << path;
  }
}

TEST_F(SearchRecsTest, SortOrders) {
  dir_.MakeDir("a");
  dir_.MakeDir("b");
  dir_.MakeFile("x", 10'000'000);
  // Read as signed, those low 32 bits would be negative, which would sort y before the smaller
  // files.
  dir_.MakeFile("y", 3ULL << 30);  // sparse 3 GiB: its low 32 bits are 0xC0000000
  dir_.MakeFile("z", 5);
  dir_.SetTimes("x", timespec{0, 0}, timespec{1'500'000'000, 0});
  dir_.SetTimes("y", timespec{0, 0}, timespec{1'400'000'000, 0});
  dir_.SetTimes("z", timespec{0, 0}, timespec{1'600'000'000, 0});
  // Descending reverses folders and files alike; without sfDirsFirst, folders sort among the files
  // by name. By time, ascending: y 1.4e9, x 1.5e9, z 1.6e9.
  const std::pair<int, V> cases[] = {
      {sfByName | sfDirsFirst, V{"a", "b", "x", "y", "z"}},
      {sfByName | sfDescending | sfDirsFirst, V{"b", "a", "z", "y", "x"}},
      {sfByName | sfDescending, V{"z", "y", "x", "b", "a"}},
      {sfBySize | sfDirsFirst, V{"a", "b", "z", "x", "y"}},  // a or b first: equal sizes
      {sfBySize | sfDescending | sfDirsFirst, V{"a", "b", "y", "x", "z"}},
      {sfByTime | sfDirsFirst, V{"a", "b", "y", "x", "z"}},
  };
  recs_.SetPath("C:\\*.*");
  for (const auto& [flags, names] : cases) {
    recs_.SetSortFlags(flags);
    EXPECT_EQ(recs_.FSortFlags(), flags);
    V got = Names(recs_);
    // Both folders have the same size, so their relative order is not checked.
    if (flags & sfBySize) std::sort(got.begin(), got.begin() + 2);  // equal keys: either order
    EXPECT_EQ(got, names) << "flags " << flags;
  }
}

TEST_F(SearchRecsTest, FlagsWithoutAKeyKeepThePlatformOrder) {
  for (const char* name : {"m", "c", "q", "a", "k"}) dir_.MakeFile(name);
  dir_.MakeDir("f");
  // The platform's order: folders of the first pass, then files of the second.
  V platformOrder;
  // Each pass is filtered again, so only entries of the pass's own kind are collected.
  for (auto only : {platform::FindOnly::Folders, platform::FindOnly::NonFolders}) {
    platform::FindFile find;
    TSearchRec rec;
    for (bool ok = find.First("C:\\*.*", platform::faAnyFile, rec, only); ok; ok = find.Next(rec))
      if ((only == platform::FindOnly::Folders) == ((rec.Attr & platform::faDirectory) != 0)) platformOrder.push_back(rec.Name);
  }
  // Flags are set before SetPath, so the first read already uses them.
  for (int flags : {sfDirsFirst, sfDescending}) {
    TSearchRecs recs;
    recs.SetSortFlags(flags);
    recs.SetPath("C:\\*.*");
    EXPECT_EQ(Names(recs), platformOrder) << "flags " << flags;
  }
}

TEST_F(SearchRecsTest, SamePathDoesNotReReadButRefreshDoes) {
  dir_.MakeFile("one");
  recs_.SetPath("C:\\*.*");
  // The second SetPath names the same path, so "two" stays unlisted until Refresh.
  dir_.MakeFile("two");
  recs_.SetPath("C:\\*.*");
  EXPECT_EQ(Names(recs_), V{"one"});
  recs_.Refresh();
  EXPECT_EQ(Names(recs_), (V{"one", "two"}));
}

TEST_F(SearchRecsTest, UnusablePathKeepsThePreviousListing) {
  drives_.Add('D', dir_.Path("gone"), platform::kDriveRemovable, -1);
  dir_.MakeFile("one");
  // A relative path resolves to C:\*.* while FPath keeps the text as given.
  recs_.SetPath("*.*");
  EXPECT_EQ(recs_.FFullPath(), "C:\\*.*");
  for (const char* bad : {"D:\\*.*", "C:\\missing\\*.*"}) {
    recs_.SetPath(bad);
    // After an unready drive or a missing folder, both the path and the entries stay as they were.
    EXPECT_EQ(recs_.FPath(), "*.*");
    EXPECT_EQ(Names(recs_), V{"one"});
  }
}

TEST_F(SearchRecsTest, DriveList) {
  platform::ScopedCodePage cp(65001);
  testing::FakeDriveTable table;
  // Sizes are given in bytes and listed in MB rounded up: 500,107,836,440 is 1,000 bytes under
  // 476,940 MB yet shows 476,940; 1 byte gives 1 MB and 2,097,153 gives 3.
  table.Add('C', "/", platform::kDriveFixed, 500'107'836'440);  // just under 476,940 MB
  table.Add('D', "/media/usb", platform::kDriveRemovable, -1);
  table.Add('E', "/mnt/net", platform::kDriveRemote, 1'048'576);
  table.Add('F', "/media/cd", platform::kDriveCdRom, 1);
  table.Add('G', "/tmp", platform::kDriveRamDisk, 0);
  table.Add('H', "/x", 9, 2'097'153);
  platform::ScopedDriveTable scoped(table);
  recs_.SetSortFlags(sfByName | sfDescending);  // a drive list is never sorted
  // Listing C: first makes the empty path a change of path, so the drive list is really read.
  recs_.SetPath("C:\\*.*");
  recs_.SetPath("");
  EXPECT_EQ(recs_.FFullPath(), "");
  struct Expected {
    const char* name;
    int slot, type, sizeMb;
    std::uint32_t high, low;
  };
  // The drive type is kept in Attr, and a type the table does not name, 9, passes through
  // unchanged. The byte size is split into halves: 116 * 2^32 + 1,891,630,104 = 500,107,836,440.
  const Expected expected[] = {
      {"C: 固定ﾃﾞｨｽｸ", 8, 3, 476'940, 116, 1'891'630'104},
      {"D: ﾘﾑｰﾊﾞﾌﾞﾙﾃﾞｨｽｸ", 7, 2, -1, 0xFFFF'FFFF, 0xFFFF'FFFF},
      {"E: ﾈｯﾄﾜｰｸﾄﾞﾗｲﾌﾞ", 9, 4, 1, 0, 1'048'576},
      {"F: CD-ROM", 11, 5, 1, 0, 1},
      {"G: RAM ﾃﾞｨｽｸ", 12, 6, 0, 0, 0},
      {"H: 不明なﾄﾞﾗｲﾌﾞ", 10, 9, 3, 0, 2'097'153},
  };
  ASSERT_EQ(recs_.Count(), static_cast<int>(std::size(expected)));
  TSearchRec rec;
  for (int i = 0; i < recs_.Count(); ++i) {
    recs_.GetRec(i, rec);
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rec.Name, expected[i].name);
    EXPECT_EQ(rec.Time, expected[i].slot);
    EXPECT_EQ(rec.Attr, expected[i].type);
    EXPECT_EQ(rec.Size, expected[i].sizeMb);
    EXPECT_EQ(rec.FindData.nFileSizeHigh, expected[i].high);
    EXPECT_EQ(rec.FindData.nFileSizeLow, expected[i].low);
  }
  // Drive D:, with size -1, has both halves all ones, which RecSize64 reports as -1.
  EXPECT_EQ(RecSize64((recs_.GetRec(1, rec), rec)), -1);
}

TEST_F(SearchRecsTest, DriveLabelsInShiftJis) {
  platform::ScopedCodePage cp(932);
  recs_.Refresh();  // the drive list: the path is empty already
  TSearchRec rec;
  recs_.GetRec(0, rec);
  EXPECT_EQ(rec.Name, "C:\x20\x8C\xC5\x92\xE8\xC3\xDE\xA8\xBD\xB8");
}

TEST_F(SearchRecsTest, IndexOfNameIgnoresCase) {
  dir_.MakeFile("README.txt");
  dir_.MakeFile("other");
  recs_.SetPath("C:\\*.*");
  // The name sort ignores case, so "other" comes before "README.txt" although 'R' has a lower code
  // than 'o'.
  EXPECT_EQ(recs_.IndexOfName("readme.TXT"), 1);  // sorted: other, README.txt
  EXPECT_EQ(recs_.IndexOfName("OTHER"), 0);
  EXPECT_EQ(recs_.IndexOfName("absent"), -1);
}

TEST_F(SearchRecsTest, RangeErrors) {
  TSearchRec rec;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    rec.Name = name;
    recs_.AddRec(rec);
  }
  try {
    recs_.DeleteRec(recs_.Count());
    FAIL() << "no range error";
  } catch (const ERangeError& e) {
    // The message states the valid range as 0..Count()-1.
    EXPECT_STREQ(e.what(), "5 is not within the valid range of 0..4");
  }
  EXPECT_THROW(recs_.GetRec(-1, rec), ERangeError);
  EXPECT_THROW(recs_.PutRec(7, rec), ERangeError);
  // The failed calls left the list unchanged.
  EXPECT_EQ(Names(recs_), (V{"a", "b", "c", "d", "e"}));
  rec.Name = "B";
  recs_.PutRec(1, rec);
  recs_.DeleteRec(0);
  EXPECT_EQ(Names(recs_), (V{"B", "c", "d", "e"}));
  recs_.Clear();
  EXPECT_EQ(recs_.Count(), 0);
}

TEST(CompareTest, TimeIsUnsignedAndSizeIsSixtyFourBit) {
  TSearchRec early, late;
  early.Time = 0x1000'0000;
  late.Time = static_cast<std::int32_t>(0xC000'0000u);  // negative as a signed number
  // 0xC000'0000 is read as unsigned and so sorts after 0x1000'0000.
  EXPECT_LT(CompareByTime(early, late), 0);
  EXPECT_EQ(CompareByTime(late, late), 0);
  early.FindData.nFileSizeLow = 0xFFFF'FFFF;
  late.FindData.nFileSizeHigh = 1;
  // A low half of 4,294,967,295 is still less than a high half of 1, which is 4,294,967,296.
  EXPECT_LT(CompareBySize(early, late), 0);
  EXPECT_GT(CompareBySize(late, early), 0);
}

}  // namespace
}  // namespace vastrel
