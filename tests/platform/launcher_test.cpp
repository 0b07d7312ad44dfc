/*
 * Checks command-line splitting and quoting by the Windows rules, and the two ways of launching:
 * ShellOpen hands a document to its default application, and StartProgram runs an executable with
 * a DOS-style command line.
 */
#include "platform/launcher.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

TEST(CommandLineTest, SplitsByTheWindowsRules) {
  using V = std::vector<std::string>;
  // Backslashes are literal unless a quote follows them. An even run before a quote is halved and
  // the quote toggles quoting: quote, a, two backslashes, quote, b yields a\b. An odd run gives a
  // literal quote, and a doubled quote inside quotes gives one quote.
  const std::pair<const char*, V> cases[] = {
      {"/T /N0 /S16 \"C:\\a b\\c.bin\"", V{"/T", "/N0", "/S16", "C:\\a b\\c.bin"}},
      {"  a\t b  ", V{"a", "b"}},
      {"\"\"", V{""}},
      {"a\\\\b", V{"a\\\\b"}},
      {"\"a\\\"b\"", V{"a\"b"}},
      {"\"a\\\\\"b", V{"a\\b"}},
      {"\"a\"\"b\"", V{"a\"b"}},
      {"x\"y z\"w", V{"xy zw"}},
      {"", V{}},
  };
  for (const auto& [line, args] : cases) EXPECT_EQ(SplitCommandLine(line), args) << line;
}

TEST(CommandLineTest, QuotedArgumentsComeBackUnchanged) {
  // Each argument, quoted and placed after /T, must split back to exactly itself; this includes a
  // trailing backslash and shell metacharacters.
  for (const char* arg : {"C:\\plain\\a.bin", "a b", "quote\"inside", "ends\\", "C:\\dir\\\"q\"", "$(touch x)", "", "\\\\"}) {
    EXPECT_EQ(SplitCommandLine("/T " + QuoteArgument(arg)), (std::vector<std::string>{"/T", arg})) << arg;
  }
  EXPECT_EQ(QuoteArgument("C:\\Data\\a.bin"), "\"C:\\Data\\a.bin\"");
}

class ShellOpenTest : public vastrel::testing::DriveCFixture {
 protected:
  std::string record_ = dir_.Path("record");
  // The recorder run by these tests writes its arguments to the file named by this variable, and
  // WaitForRecord reads that file.
  ShellOpenTest() { setenv("VASTREL_TEST_RECORD", record_.c_str(), 1); }
};

TEST_F(ShellOpenTest, OpensWithTheDefaultApplicationOrSaysThereIsNone) {
  std::ofstream(dir_.Path("notes.txt")) << "plain text\n";
  ASSERT_EQ(ShellOpen("C:\\notes.txt"), kShellOk);
  const auto args = vastrel::testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  // The default application receives the file's POSIX path, not its DOS path.
  EXPECT_EQ(*args, std::vector<std::string>{dir_.Path("notes.txt")});

  std::ofstream(dir_.Path("blob.zzz"), std::ios::binary) << std::string("\x00\x01\x02\xff", 4);
  EXPECT_EQ(ShellOpen("C:\\blob.zzz"), kShellNoAssociation);
  EXPECT_EQ(ShellOpen("C:\\missing.txt"), kShellFailed);
}

TEST_F(ShellOpenTest, AProgramIsNeverRun) {
  std::filesystem::copy_file("/bin/true", dir_.Path("tool"));
  // An executable file counts as having no association, so ShellOpen never starts it.
  EXPECT_EQ(ShellOpen("C:\\tool"), kShellNoAssociation);
}

TEST_F(ShellOpenTest, StartsAProgramWithoutAShell) {
  std::filesystem::copy_file(getenv("VASTREL_TEST_RECORDER"), dir_.Path("prog"));
  ASSERT_TRUE(StartProgram("C:\\prog", "/T \"C:\\a b\\$(touch x)\" `touch y` ; touch z"));
  const auto args = vastrel::testing::WaitForRecord(record_);
  ASSERT_TRUE(args);
  // Shell metacharacters arrive as plain arguments, split only at blanks, and the quoted DOS path
  // is passed on unchanged.
  EXPECT_EQ(*args, (std::vector<std::string>{"/T", "C:\\a b\\$(touch x)", "`touch", "y`", ";", "touch", "z"}));
  for (const char* f : {"x", "y", "z"}) EXPECT_FALSE(std::filesystem::exists(dir_.Path(f))) << f;
  // A missing program reports failure.
  EXPECT_FALSE(StartProgram("C:\\missing", ""));
}

}  // namespace
}  // namespace vastrel::platform
