/*
 * Checks the Whereis walk both inline through Execute and as a thread through start and wait. A
 * fixture lays out a three-level tree, and the tests compare the CR LF separated result lines for
 * each search mode, start folder and name pattern, the optional time stamp, links and FIFOs,
 * stopping part way and the progress callback. ProgressText, which shortens a path for display, is
 * checked on its own.
 */
#include "whereis/whthread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "support/temp_dir.h"

namespace vastrel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Each line is taken up to its CR LF, and at then moves past both separator characters.
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
  // Trailing text with no CR LF leaves at short of the end and fails here.
  EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
  return lines;
}

std::string Whereis(const std::string& name, const std::string& start, int mode, bool stamp = false) {
  TWhereisThread search(name, start, mode, stamp);
  // Execute runs the walk on the calling thread, so FResult is complete when it returns.
  search.Execute();
  return search.FResult();
}

// One entry per folder keeps the order of the walk known.
class WhereisTest : public testing::DriveCFixture {
 protected:
  WhereisTest() {
    dir_.MakeDir("t");
    dir_.MakeFile("t/readme.txt");
    dir_.MakeDir("t/Sub");
    dir_.MakeFile("t/Sub/README.TXT");
    dir_.MakeDir("t/Sub/deep");
    dir_.MakeFile("t/Sub/deep/other.doc");
  }
};

TEST_F(WhereisTest, ModesNamesAndStartFolders) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* start;
    int mode;
    const char* pattern;
    V lines;
  };
  // Mode 1 lists files, 2 folders and 3 both; the start folder itself is never listed, names match
  // in any case, and each path begins with the start as given, minus a trailing separator.
  const Case cases[] = {
      {"FilesByNameInAnyCase", "C:\\t", 1, "Readme.txt", V{"C:\\t\\readme.txt", "C:\\t\\Sub\\README.TXT"}},
      {"TrailingSeparator", "C:\\t\\", 1, "readme.txt", V{"C:\\t\\readme.txt", "C:\\t\\Sub\\README.TXT"}},
      {"LowerCaseDriveKept", "c:\\t", 1, "*.doc", V{"c:\\t\\Sub\\deep\\other.doc"}},
      {"FoldersBelowTheStart", "C:\\t", 2, "*.*", V{"C:\\t\\Sub", "C:\\t\\Sub\\deep"}},
      {"FolderBeforeItsMatches", "C:\\t\\Sub", 3, "*e*", V{"C:\\t\\Sub\\README.TXT", "C:\\t\\Sub\\deep", "C:\\t\\Sub\\deep\\other.doc"}},
      {"EmptyNameFindsNothing", "C:\\t", 3, "", V{}},
      {"MissingStart", "C:\\none", 3, "*", V{}},
      {"EmptyStart", "", 3, "*", V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(Whereis(c.pattern, c.start, c.mode)), c.lines) << c.name;
}

TEST_F(WhereisTest, StampsAreFourSpacesAndNineteenCharacters) {
  // Mode 3 with "*" yields the five entries below C:\t: readme.txt, Sub, README.TXT, deep and
  // other.doc.
  const auto lines = Lines(Whereis("*", "C:\\t", 3, true));
  ASSERT_EQ(lines.size(), 5u);
  // Four spaces, then a 19-character time in the form yyyy/mm/dd hh:mm:ss.
  const std::regex stamped(R"(C:\\t\\.*    \d{4}/\d\d/\d\d \d\d:\d\d:\d\d)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
}

TEST_F(WhereisTest, LinksAreNotEnteredAndSpecialFilesDoNotHang) {
  // The link points back up to t, so entering it would loop, and opening the FIFO for reading
  // would block.
  ASSERT_EQ(symlink("..", dir_.Path("t/Sub/loop").c_str()), 0);
  ASSERT_EQ(mkfifo(dir_.Path("t/Sub/pipe").c_str(), 0644), 0);
  const auto lines = Lines(Whereis("*", "C:\\t", 3));
  EXPECT_EQ(lines.size(), 7u);  // the link and the FIFO are listed, nothing below the link
  EXPECT_NE(std::find(lines.begin(), lines.end(), "C:\\t\\Sub\\loop"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "C:\\t\\Sub\\pipe"), lines.end());
}

TEST_F(WhereisTest, StopKeepsTheMatchesFoundInWalkOrder) {
  dir_.MakeDir("many");
  for (int i = 0; i < 100; ++i) dir_.MakeFile("many/f" + std::to_string(i));
  const auto all = Lines(Whereis("*", "C:\\many", 1));
  ASSERT_EQ(all.size(), 100u);

  TWhereisThread search("*", "C:\\many", 1, false);
  int calls = 0;
  search.OnProgress = [&](const std::string&, int) {
    // The entry being examined when Terminate is called still lands in the result, so 21 lines
    // remain and they match the start of the full walk.
    if (++calls == 2) search.Terminate();  // at the 21st examined entry
  };
  search.start();
  ASSERT_TRUE(search.wait(10'000));
  const auto partial = Lines(search.FResult());
  ASSERT_EQ(partial.size(), 21u);
  EXPECT_TRUE(std::equal(partial.begin(), partial.end(), all.begin()));
}

TEST_F(WhereisTest, TheWorkerGivesTheSameTextAsTheInlineRunAndReportsProgress) {
  TWhereisThread search("*", "C:\\t", 3, true);
  std::vector<std::pair<std::string, int>> progress;
  search.OnProgress = [&](const std::string& path, int found) { progress.emplace_back(path, found); };
  search.start();
  ASSERT_TRUE(search.wait(10'000));
  EXPECT_EQ(search.FResult(), Whereis("*", "C:\\t", 3, true));
  // FSeenCount equals the five lines listed, the same count the final progress call reports.
  EXPECT_EQ(search.FSeenCount(), 5);
  ASSERT_EQ(progress.size(), 2u);  // the first examined entry, then the clearing at the end
  EXPECT_EQ(progress.back(), (std::pair<std::string, int>{"", 5}));
}

TEST(ProgressTextTest, CountAndTheLastFolderOrTheWholePath) {
  // A long path becomes the count, three spaces, then "...\" with only the last folder and file
  // name; the shorter one comes back whole with no count.
  EXPECT_EQ(ProgressText("C:\\Program Files\\Tools\\Readme.txt", 7), "7   ...\\Tools\\Readme.txt");
  EXPECT_EQ(ProgressText("C:\\Doc\\Readme.txt", 7), "C:\\Doc\\Readme.txt");
  EXPECT_EQ(ProgressText("", 0), "");
}

}  // namespace
}  // namespace vastrel
