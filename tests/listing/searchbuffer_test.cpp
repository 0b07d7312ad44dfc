#include "listing/searchbuffer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/codepage.h"

namespace vastrel {
namespace {

// The plain search the fast one must agree with: the folded pattern compared at every
// offset with the text bytes read through UpCaseTextByte.
int Reference(std::string pattern, const std::string& text, bool caseSensitive) {
  const int m = static_cast<int>(pattern.size()), n = static_cast<int>(text.size());
  if (m == 0 || n == 0 || m > n) return -1;
  if (!caseSensitive) UpCasePattern(pattern.data(), m);
  for (int at = 0; at + m <= n; ++at) {
    int j = 0;
    while (j < m && (caseSensitive ? static_cast<unsigned char>(text[static_cast<std::size_t>(at + j)])
                                   : UpCaseTextByte(text.data(), at + j)) == static_cast<unsigned char>(pattern[static_cast<std::size_t>(j)]))
      ++j;
    if (j == m) return at;
  }
  return -1;
}

int Search(const std::string& pattern, const std::string& text, bool caseSensitive) {
  return SearchBuffer(pattern.data(), static_cast<int>(pattern.size()), text.data(), caseSensitive,
                      static_cast<int>(text.size()));
}

TEST(SearchBufferTest, Cases) {
  platform::ScopedCodePage cp(65001);
  struct Case {
    const char* name;
    std::string pattern, text;
    bool caseSensitive;
    int expected;
  };
  const Case cases[] = {
      {"Exact", "abc", "xxabcxabc", true, 2},
      {"ExactMissesOtherCase", "abc", "xxABC", true, -1},
      {"FoldedUpper", "abc", "xxABC", false, 2},
      {"FoldedMixed", "abc", "aBc", false, 0},
      {"FoldedPatternUpper", "ABC", "xabc", false, 1},
      {"FullWidthNeverFolds", "ａ", "Ａ", false, -1},
      {"PatternLongerThanText", "abcd", "abc", true, -1},
      {"EqualLength", "abc", "abc", true, 0},
      {"Empty", "", "abc", true, -1},
      {"AtTheEnd", "z", "aaaz", false, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(c.pattern, c.text, c.caseSensitive), c.expected) << c.name;
}

TEST(SearchBufferTest, ShiftJisSecondBytesAreNeverFolded) {
  platform::ScopedCodePage cp(932);
  // 0x83 0x61 and 0x83 0x41 are two different characters; folding must not merge them.
  EXPECT_EQ(Search("\x83\x61", "\x83\x41", false), -1);
  EXPECT_EQ(Search("\x83\x61", "x\x83\x61", false), 1);
  EXPECT_EQ(Search("\x83\x41", "\x83\x61", false), -1);
  // A lead byte from 0xEC on folds the same way on both sides now.
  EXPECT_EQ(Search("\xED\x61", "\xED\x61", false), 0);
  // A match may start inside a double-byte character.
  EXPECT_EQ(Search("A", "\x83\x41", true), 1);
  // Two lead bytes in a row: the second is a second byte, so the letter after it folds.
  EXPECT_EQ(Search("\x81\x81" "A", "\x81\x81" "a", false), 0);
}

TEST(SearchBufferTest, AgreesWithThePlainSearch) {
  std::mt19937 random(1234);
  const std::string alphabet = "aAbB\x81\x83\xE0\xFC" "c";
  for (int codePage : {65001, 932}) {
    platform::ScopedCodePage cp(codePage);
    for (int round = 0; round < 4000; ++round) {
      std::string text(random() % 40, ' '), pattern(1 + random() % 4, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      for (char& c : pattern) c = alphabet[random() % alphabet.size()];
      for (bool caseSensitive : {true, false}) {
        ASSERT_EQ(Search(pattern, text, caseSensitive), Reference(pattern, text, caseSensitive))
            << "code page " << codePage << " round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace vastrel
