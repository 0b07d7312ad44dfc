/*
 * Runs the command-line tool through RunCli with string streams, on the fixture's drive C: and in
 * Tokyo time. The tests check its output, messages and exit codes: 0 on success, 1 when a path
 * fails and 2 for a bad command.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/filemeta.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

class CliTest : public testing::DriveCFixture {
 protected:
  // Both streams are emptied first, so each check sees only the last command's output.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunCli(args, out_, err_);
  }
  std::ostringstream out_, err_;
  // In Tokyo time, 1'480'554'610 seconds prints as 2016/12/01 10:10:10, which is 01:10:10 UTC plus
  // nine hours.
  testing::ScopedTimeZone tz_{"Asia/Tokyo"};
};

TEST_F(CliTest, StatPrintsThePanelFields) {
  dir_.MakeDir("d");
  // 3'000'000'000 is past the signed 32-bit limit and must still print in full.
  dir_.MakeFile("f.txt", 3'000'000'000);
  dir_.SetTimes("f.txt", timespec{1'480'554'610, 0}, timespec{1'480'554'611, 0});
  dir_.SetTimes("d", timespec{1'480'554'610, 0}, timespec{1'480'554'610, 0});
  ASSERT_EQ(Run({"stat", "C:\\f.txt", dir_.Path("d")}), 0);
  const std::string out = out_.str();
  EXPECT_NE(out.find("f.txt\t3000000000\tA\t"), std::string::npos) << out;
  EXPECT_NE(out.find("\t2016/12/01 10:10:10\t2016/12/01 10:10:11\n"), std::string::npos) << out;
  // A folder shows a space for its size and D for its attribute.
  EXPECT_NE(out.find("d\t \tD\t"), std::string::npos) << out;
  EXPECT_EQ(Run({"stat", "C:\\missing"}), 1);
  EXPECT_EQ(err_.str(), "vastrel-cli: C:\\missing: not found\n");
}

TEST_F(CliTest, SetTimeAndSetAttr) {
  dir_.MakeFile("a");
  dir_.MakeDir("d");
  ASSERT_EQ(Run({"settime", "all", "2016/12/01 10:10:10", "C:\\a", dir_.Path("d")}), 0) << err_.str();
  ASSERT_EQ(Run({"stat", "a"}), 0);
  EXPECT_EQ(out_.str(), "a\t0\tA\t2016/12/01 10:10:10\t2016/12/01 10:10:10\t2016/12/01 10:10:10\n");
  ASSERT_EQ(Run({"settime", "write", "2020/2/2", "C:\\a"}), 0);

  ASSERT_EQ(Run({"setattr", "rh", "C:\\a", "C:\\d"}), 0);
  EXPECT_EQ(platform::GetFileAttributes("C:\\a"), platform::faReadOnly | platform::faHidden);
  EXPECT_EQ(platform::GetFileAttributes("C:\\d"), platform::faReadOnly | platform::faHidden | platform::faDirectory);

  // The read-only file now refuses new times; the other path still gets them.
  dir_.MakeFile("b");
  // One failing path makes the exit code 1, yet the path after it still gets its time.
  EXPECT_EQ(Run({"settime", "write", "2021/1/1", "C:\\a", "C:\\b"}), 1);
  EXPECT_EQ(err_.str(), "vastrel-cli: C:\\a: the time could not be set\n");
  ASSERT_EQ(Run({"stat", "C:\\b"}), 0);
  EXPECT_NE(out_.str().find("\t2021/01/01 00:00:00\n"), std::string::npos);
}

TEST_F(CliTest, BadCommands) {
  dir_.MakeFile("a");
  EXPECT_EQ(Run({"settime", "write", "abc", "C:\\a"}), 2);
  EXPECT_EQ(err_.str(), "'abc' は日付または時刻ではありません\n");
  EXPECT_EQ(Run({"settime", "birth", "2020/1/1", "C:\\a"}), 2);
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"setattr", "R"}), 2);
  EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  EXPECT_EQ(Run({"setattr", "R", "C:\\missing"}), 1);
}

TEST_F(CliTest, SearchesPrintTheWindowsLines) {
  dir_.MakeDir("s");
  dir_.MakeDir("s/sub");
  std::ofstream(dir_.Path("s/sub/Readme.txt")) << "Hello";
  ASSERT_EQ(Run({"whereis", "C:\\s", "README.TXT"}), 0);
  EXPECT_EQ(out_.str(), "C:\\s\\sub\\Readme.txt\r\n");
  // "*.*" matches the folder "sub", which has no dot, and mode 2 keeps folders only.
  ASSERT_EQ(Run({"whereis", "--mode", "2", dir_.Path("s"), "*.*"}), 0);  // a POSIX start, DOS lines
  EXPECT_EQ(out_.str(), "C:\\s\\sub\r\n");
  ASSERT_EQ(Run({"grep", "--ignore-case", "--mask", "*.txt", "C:\\s\\", "hello"}), 0);
  EXPECT_EQ(out_.str(), "C:\\s\\sub\\Readme.txt\r\n");
  // Without --ignore-case, "hello" does not match the file's "Hello".
  ASSERT_EQ(Run({"grep", "C:\\s", "hello"}), 0);
  EXPECT_EQ(out_.str(), "");
  ASSERT_EQ(Run({"whereis", "--stamp", "--mode", "3", "C:\\s", "sub"}), 0);
  // Only the length is compared, since the stamp is the folder's real time; the line is the path
  // plus 23 bytes of spaces and date-time.
  EXPECT_EQ(out_.str().size(), std::string("C:\\s\\sub    2016/12/01 10:10:10\r\n").size());
  EXPECT_EQ(Run({"whereis", "--mode", "4", "C:\\s", "x"}), 2);
  EXPECT_EQ(Run({"grep", "C:\\s"}), 2);
}

}  // namespace
}  // namespace vastrel
