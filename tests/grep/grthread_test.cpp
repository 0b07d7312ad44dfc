/*
 * Tests the text search over a folder tree, walking the tests' drive C: folder. Run builds a
 * TGrepThread, sets its chunk limit and runs it on the calling thread through Execute, returning
 * FResult: each matching path followed by CRLF. The cases cover case folding, the file mask,
 * matches split across read chunks, Shift JIS bytes, links and special files, and a run stopped
 * partway.
 */
#include "grep/grthread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

class GrepTest : public testing::DriveCFixture {
 protected:
  void Write(const std::string& relative, const std::string& content) {
    std::ofstream(dir_.Path(relative), std::ios::binary) << content;
  }
  std::string Run(const std::string& text, const std::string& start, bool caseSensitive = true,
                  const std::string& mask = "*.*", int chunk = TGrepThread::kChunkLimit) {
    TGrepThread search(text, start, mask, caseSensitive, false);
    // Small limits force many chunk boundaries inside short files.
    search.SetChunkLimit(chunk);
    search.Execute();
    return search.FResult();
  }
};

TEST_F(GrepTest, FindsFilesThatHoldTheText) {
  dir_.MakeDir("g");
  dir_.MakeDir("g/sub.txt");  // a folder that matches the mask is walked, not read
  Write("g/sub.txt/inner.txt", "xx needle xx");
  Write("g/exact", "needle");      // as long as the text: searched
  Write("g/short", "needl");       // one byte shorter: not even opened
  Write("g/upper.txt", "NEEDLE");
  Write("g/mixed.log", "a NeEdLe b");
  // Case-sensitive, only the two lowercase files match, and the expected string also fixes their
  // order.
  EXPECT_EQ(Run("needle", "C:\\g", true), "C:\\g\\exact\r\nC:\\g\\sub.txt\\inner.txt\r\n");
  // Folded, the order is not fixed, so each path is looked up on its own.
  const std::string folded = Run("needle", "C:\\g", false);
  for (const char* path : {"C:\\g\\exact\r\n", "C:\\g\\upper.txt\r\n", "C:\\g\\mixed.log\r\n", "C:\\g\\sub.txt\\inner.txt\r\n"})
    EXPECT_NE(folded.find(path), std::string::npos) << path;
  EXPECT_EQ(folded.find("short"), std::string::npos);
  // Equal total length with every expected path present rules out any extra entry.
  EXPECT_EQ(folded.size(), std::string("C:\\g\\exact\r\nC:\\g\\upper.txt\r\nC:\\g\\mixed.log\r\nC:\\g\\sub.txt\\inner.txt\r\n").size());
  // upper.txt still matches under the upper-case mask "*.TXT", while mixed.log fails the mask even
  // though it holds the text.
  const std::string masked = Run("needle", "C:\\g", false, "*.TXT");
  EXPECT_NE(masked.find("upper.txt"), std::string::npos);
  EXPECT_EQ(masked.find("mixed.log"), std::string::npos);
  // An empty search text finds nothing, and so does a start folder that does not exist.
  EXPECT_EQ(Run("", "C:\\g"), "");
  EXPECT_EQ(Run("needle", "C:\\none"), "");
}

TEST_F(GrepTest, AnOccurrenceAcrossTheChunkBoundaryIsFound) {
  dir_.MakeDir("b");
  std::string content(70'000, '.');
  content.replace(65'535, 6, "needle");  // starts at the last byte of the first chunk
  Write("b/big", content);
  EXPECT_EQ(Run("needle", "C:\\b"), "C:\\b\\big\r\n");
  // Many boundaries: every offset of a short file with tiny chunks.
  for (int at = 0; at < 20; ++at) {
    std::string small(26, '-');
    small.replace(static_cast<std::size_t>(at), 6, "NEEDLE");
    Write("b/big", small);
    for (int chunk : {6, 7, 9})
      EXPECT_EQ(Run("needle", "C:\\b", false, "*.*", chunk), "C:\\b\\big\r\n") << at << " " << chunk;
  }
  // Without the text, tiny chunks must not produce a false hit at a boundary.
  Write("b/big", std::string(30, '-'));
  EXPECT_EQ(Run("needle", "C:\\b", false, "*.*", 7), "");
}

TEST_F(GrepTest, ShiftJisText) {
  platform::ScopedCodePage cp(932);
  dir_.MakeDir("j");
  Write("j/a", "\x83\x41");  // one double-byte character
  // Case-sensitive, "A" is found inside the double-byte character.
  EXPECT_EQ(Run("A", "C:\\j", true), "C:\\j\\a\r\n");
  EXPECT_EQ(Run("\x83\x61", "C:\\j", false), "");  // its second byte never folds
  // The same two bytes match themselves when folding is on.
  EXPECT_EQ(Run("\x83\x41", "C:\\j", false), "C:\\j\\a\r\n");
}

TEST_F(GrepTest, LinksFifosAndUnreadableEntriesDoNotHang) {
  dir_.MakeDir("s");
  Write("s/file", "needle");
  ASSERT_EQ(symlink(".", dir_.Path("s/loop").c_str()), 0);
  ASSERT_EQ(mkfifo(dir_.Path("s/pipe").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", dir_.Path("s/zero").c_str()), 0);
  ASSERT_EQ(symlink("file", dir_.Path("s/alias").c_str()), 0);  // a link is not followed
  // Only the plain file is reported: the loop, the fifo and the link to /dev/zero neither hang nor
  // show up, and the alias is not reported although its target holds the text.
  EXPECT_EQ(Run("needle", "C:\\s"), "C:\\s\\file\r\n");
}

TEST_F(GrepTest, StopKeepsTheFilesFoundAndTheWorkerMatchesTheInlineRun) {
  dir_.MakeDir("m");
  for (int i = 0; i < 60; ++i) Write("m/f" + std::to_string(i), "needle");
  const std::string all = Run("needle", "C:\\m");
  {
    // Run on its own thread and run inline, the same search must yield the same result.
    TGrepThread search("needle", "C:\\m", "*.*", true, true);
    search.start();
    // Fails rather than hangs if the worker does not finish within the wait.
    ASSERT_TRUE(search.wait(10'000));
    TGrepThread inline_("needle", "C:\\m", "*.*", true, true);
    inline_.Execute();
    EXPECT_EQ(search.FResult(), inline_.FResult());
  }
  TGrepThread search("needle", "C:\\m", "*.*", true, false);
  int calls = 0;
  search.OnProgress = [&](const std::string&, int) {
    if (++calls == 3) search.Terminate();  // at the 41st searched file
  };
  search.start();
  ASSERT_TRUE(search.wait(10'000));
  EXPECT_EQ(search.FFoundCount(), 41);
  // The stopped run's result must be a prefix of the full run: the files found so far are kept in
  // the same order.
  EXPECT_EQ(all.substr(0, search.FResult().size()), search.FResult());
}

}  // namespace
}  // namespace vastrel
