/*
 * Checks the code-page-aware helpers for paths and file names. Each test selects a code page with
 * ScopedCodePage for the length of its scope. The same bytes are then read differently under 932,
 * where some bytes start a two-byte pair, and under 65001.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "platform/collation.h"

namespace vastrel::platform {
namespace {

struct SeparatorCase {
  const char* name;
  int codePage;
  std::string text;
  std::size_t last;  // npos: none
};

class SeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

// The three helpers must agree. HasSeparator holds exactly when LastSeparator finds a position,
// and EndsWithSeparator holds only when that position is the final byte.
TEST_P(SeparatorTest, FindsOnlyTrueBackslashes) {
  const SeparatorCase& c = GetParam();
  ScopedCodePage cp(c.codePage);
  EXPECT_EQ(LastSeparator(c.text), c.last);
  EXPECT_EQ(HasSeparator(c.text), c.last != std::string::npos);
  EXPECT_EQ(EndsWithSeparator(c.text), c.last != std::string::npos && c.last == c.text.size() - 1);
}

// "\x83\x5C" is katakana SO in code page 932: its second byte is a backslash code.
INSTANTIATE_TEST_SUITE_P(
    Table, SeparatorTest,
    ::testing::Values(SeparatorCase{"Utf8Plain", 65001, "C:\\a\\b", 4},
                      SeparatorCase{"Utf8None", 65001, "abc", std::string::npos},
                      SeparatorCase{"Utf8TrailingIsSeparator", 65001, "C:\\a\\\x83\x5C", 6},
                      SeparatorCase{"Cp932TrailByteSkipped", 932, "C:\\a\\\x83\x5C", 4},
                      SeparatorCase{"Cp932TrailThenTrue", 932, "C:\\\x83\x5C\\*.*", 5},
                      SeparatorCase{"Cp932OnlyTrail", 932, "\x83\x5C", std::string::npos},
                      SeparatorCase{"Cp932LoneLeadAtEnd", 932, "C:\\\x83", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Lead bytes exist only while 932 is active. The same 0x81 is an ordinary byte once 65001 is
// selected, and the nested scope shows the earlier page is left behind.
TEST(CodePageTest, LeadBytesOnlyUnderShiftJis) {
  {
    ScopedCodePage cp(932);
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0x9F));
    EXPECT_TRUE(IsLeadByte(0xE0));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0xA0));  // half-width katakana are single bytes
    EXPECT_FALSE(IsLeadByte('A'));
    EXPECT_EQ(SystemCodePage(), 932);
  }
  ScopedCodePage cp(65001);
  EXPECT_FALSE(IsLeadByte(0x81));
}

// Under 65001 FromUtf8 leaves text unchanged, because it is already in the system code page.
TEST(CodePageTest, ProgramTextsConvertToTheSystemCodePage) {
  {
    ScopedCodePage cp(932);
    // " 固定ﾃﾞｨｽｸ": a double-byte pair each for the two kanji, one byte per half-width kana.
    EXPECT_EQ(FromUtf8(" 固定ﾃﾞｨｽｸ"), "\x20\x8C\xC5\x92\xE8\xC3\xDE\xA8\xBD\xB8");
    EXPECT_EQ(ToUtf8("\x8C\xC5\x92\xE8"), "固定");
  }
  ScopedCodePage cp(65001);
  EXPECT_EQ(FromUtf8("固定"), "固定");
}

// CompareFileNames ignores case, so "a" sorts before "B" even though 'B' has the lower byte value.
TEST(CollationTest, LowerCasingFoldsOnlySingleByteLettersUnderShiftJis) {
  ScopedCodePage cp(932);
  // 0x83 0x41 ("ア") keeps its trail byte 'A'.
  EXPECT_EQ(FileNameLower("AB\x83\x41Z"), "ab\x83\x41z");
  EXPECT_EQ(CompareFileNames("README.txt", "readme.TXT"), 0);
  EXPECT_LT(CompareFileNames("a", "B"), 0);
}

}  // namespace
}  // namespace vastrel::platform
