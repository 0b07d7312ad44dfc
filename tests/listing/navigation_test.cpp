/*
 * Tests IndexOfChild, which finds the row in a listing of the new folder that leads back toward
 * the old folder, or -1. For the drive list, an empty new path, it gives the row of the old path's
 * drive.
 */
#include "listing/navigation.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

class IndexOfChildTest : public testing::DriveCFixture {
 protected:
  TSearchRecs recs_;
};

TEST_F(IndexOfChildTest, FindsTheChildOnTheWayToTheOldFolder) {
  platform::ScopedCodePage cp(932);
  // Sorted by name, the rows are A 0, B 1, Z 2, and the double-byte name last at 3.
  for (const char* name : {"A", "B", "Z", "\x83\x5C"}) dir_.MakeDir(name);
  recs_.SetPath("C:\\*.*");
  struct Case {
    const char* name;
    const char* newPath;
    const char* oldPath;
    int row;
  };
  // Going up any number of levels selects the first folder under the new path on the way to the
  // old one.
  const Case cases[] = {
      {"UpOneLevel", "C:\\*.*", "C:\\B\\*.*", 1},
      {"UpTwoLevels", "C:\\*.*", "C:\\B\\x\\*.*", 1},
      {"LetterCaseIgnored", "C:\\*.*", "C:\\z\\*.*", 2},
      {"DoubleByteNameWithBackslashCode", "C:\\*.*", "C:\\\x83\x5C\\*.*", 3},
      {"NoOldPath", "C:\\*.*", "", -1},
      {"SameFolder", "C:\\*.*", "C:\\*.*", -1},
      {"OtherFolder", "C:\\A\\*.*", "C:\\B\\*.*", -1},
      {"ChildNotListed", "C:\\*.*", "C:\\Q\\*.*", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexOfChild(recs_, c.newPath, c.oldPath), c.row) << c.name;
}

TEST_F(IndexOfChildTest, DriveListSelectsTheOldDrive) {
  drives_.Add('D', dir_.Path("d"), platform::kDriveFixed, 1);
  dir_.MakeDir("d");
  // With the listing's path still empty, Refresh reads the drive list: C: at row 0, D: at row 1.
  recs_.Refresh();  // the drive list
  EXPECT_EQ(IndexOfChild(recs_, "", "D:\\x\\*.*"), 1);
  EXPECT_EQ(IndexOfChild(recs_, "", "C:\\*.*"), 0);
  EXPECT_EQ(IndexOfChild(recs_, "", "Q:\\*.*"), -1);
}

}  // namespace
}  // namespace vastrel
