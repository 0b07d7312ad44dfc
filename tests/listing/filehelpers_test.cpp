/*
 * Tests the file helpers against the tests' drive C: folder. FileSizeOf returns a file's 64-bit
 * size, or -1 for an empty path, a missing file or a missing folder. RecSize64 joins the two
 * 32-bit size halves of a record. IsUsablePath accepts a listing path only when its drive is ready
 * and its folder exists.
 */
#include "listing/filehelpers.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

class FileHelpersTest : public testing::DriveCFixture {
 protected:
  FileHelpersTest() {
    // Drive D: gets size -1; the IsUsablePath cases below expect it to be unusable.
    drives_.Add('D', dir_.Path("notready"), platform::kDriveRemovable, -1);
    // The folder exists, so D: is refused for its drive state, not for a missing folder.
    dir_.MakeDir("notready");
  }
};

TEST_F(FileHelpersTest, FileSizeOf) {
  dir_.MakeFile("empty");
  // 5 GiB is more than 32 bits can hold, so the size must come through both halves.
  dir_.MakeFile("huge", 5'368'709'120);  // sparse 5 GiB
  dir_.MakeDir("folder");
  // A wildcard path yields the size of the matching file, and a bare relative name resolves to the
  // same file.
  const std::pair<std::string, std::int64_t> cases[] = {
      {"", -1},
      {Dos("missing.txt"), -1},
      {Dos("nofolder\\a.txt"), -1},
      {Dos("empty"), 0},
      {Dos("huge"), 5'368'709'120},
      {Dos("hu*"), 5'368'709'120},
      {"huge", 5'368'709'120},
  };
  for (const auto& [path, size] : cases) EXPECT_EQ(FileSizeOf(path), size) << path;
}

TEST_F(FileHelpersTest, RecSize64JoinsTheHalves) {
  TSearchRec rec;
  rec.FindData.nFileSizeHigh = 1;
  rec.FindData.nFileSizeLow = 0x8000'0000;
  // 1 << 32 plus 0x8000'0000 gives 0x1'8000'0000, which is 6,442,450,944.
  EXPECT_EQ(RecSize64(rec), 0x1'8000'0000LL);
  rec.FindData.nFileSizeHigh = rec.FindData.nFileSizeLow = 0xFFFF'FFFF;
  // Both halves all ones give -1, not 2^64 - 1.
  EXPECT_EQ(RecSize64(rec), -1);
}

TEST_F(FileHelpersTest, IsUsablePath) {
  // Under code page 932, \x83\x5C is one character whose second byte has the code of a backslash.
  platform::ScopedCodePage cp(932);
  dir_.MakeDir("data");
  dir_.MakeDir("\x83\x5C");  // a folder name whose second byte is a backslash code
  // "sub\\.." is usable although sub does not exist.
  const std::pair<std::string, bool> cases[] = {
      {"C:\\*.*", true},
      {"c:\\*.*", true},
      {"*.*", true},
      {"C:\\data\\*.txt", true},
      {"C:\\data\\\x83\x5C*.*", true},  // the wildcard's trail byte moves no separator
      {"C:\\\x83\x5C\\*.*", true},
      {"C:\\missing\\*.*", false},
      {"C:\\data\\sub\\..\\*.*", true},
      {"D:\\*.*", false},               // not ready
      {"Q:\\*.*", false},               // no such drive
      {"\\\\server\\share\\*.*", false},
      {"C:", true},                     // the current directory of drive C:
      {"", false},
  };
  for (const auto& [path, usable] : cases) EXPECT_EQ(IsUsablePath(path), usable) << path;
}

}  // namespace
}  // namespace vastrel
