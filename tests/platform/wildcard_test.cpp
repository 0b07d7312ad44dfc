/*
 * Checks WildcardMatcher against a table of patterns and file names under the UTF-8 code page. It
 * then checks double-byte names under Shift JIS, where ? must take a whole two-byte character and
 * case folds only in single bytes. HasWildcards is checked for * and ?.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace vastrel::platform {
namespace {

struct MatchCase {
  const char* name;
  const char* pattern;
  const char* file;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, MatchesAsTheFindServiceDoes) {
  // Code page 65001 is UTF-8, under which ? spans all bytes of a multibyte character and non-ASCII
  // letters fold.
  ScopedCodePage cp(65001);
  const MatchCase& c = GetParam();
  EXPECT_EQ(WildcardMatcher(c.pattern).Matches(c.file), c.matches);
}

// The last argument names each instance after its row, so a failure shows the case name.
INSTANTIATE_TEST_SUITE_P(
    Table, WildcardTest,
    ::testing::Values(MatchCase{"StarDotStarMatchesNoDot", "*.*", "README", true},
                      MatchCase{"StarDotStarMatchesDotFile", "*.*", ".hidden", true},
                      MatchCase{"StarMatchesAll", "*", "a.b.c", true},
                      MatchCase{"ExtensionIgnoresCase", "*.TXT", "notes.txt", true},
                      MatchCase{"ExtensionMismatch", "*.txt", "notes.txt.bak", false},
                      MatchCase{"QuestionIsOneCharacter", "a?c", "abc", true},
                      MatchCase{"QuestionNeedsACharacter", "a?c", "ac", false},
                      MatchCase{"QuestionIsOneUtf8Character", "?.txt", "日.txt", true},
                      MatchCase{"NonAsciiLettersFold", "ÄPFEL*", "äpfel.doc", true},
                      MatchCase{"StarInTheMiddle", "a*z", "abcz", true},
                      MatchCase{"StarBacktracks", "*ab*ab", "xabyab", true},
                      MatchCase{"TrailingDotStarMayBeEmpty", "read*.*", "readme", true},
                      MatchCase{"TrailingDotMeansNoExtension", "*.", "Makefile", true},
                      MatchCase{"TrailingDotRejectsExtension", "*.", "a.txt", false},
                      MatchCase{"PlainName", "File.TXT", "file.txt", true},
                      MatchCase{"PlainNameMismatch", "file.txt", "file.txt2", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WildcardTest, DoubleByteCharacterIsOneCharacterUnderShiftJis) {
  ScopedCodePage cp(932);
  // The two bytes form one character, so ? matches them as a whole.
  EXPECT_TRUE(WildcardMatcher("?.txt").Matches("\x83\x5C.txt"));
  // The trail byte 'A' of 0x83 0x41 is not folded to 'a'.
  EXPECT_FALSE(WildcardMatcher("\x83\x61").Matches("\x83\x41"));
  // The single-byte A in the pattern still folds to a, and * takes in the double-byte character
  // that follows.
  EXPECT_TRUE(WildcardMatcher("A*").Matches("a\x83\x41"));
}

TEST(WildcardTest, HasWildcards) {
  EXPECT_TRUE(HasWildcards("*.txt"));
  EXPECT_TRUE(HasWildcards("a?"));
  EXPECT_FALSE(HasWildcards("a.txt"));
}

}  // namespace
}  // namespace vastrel::platform
