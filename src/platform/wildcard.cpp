/*
 * Matches file names against a wildcard pattern by turning both into sequences of folded
 * characters and comparing those sequences. FoldedCharacters splits text by the system code page:
 * under Shift JIS a lead byte and its follower become one value, otherwise UTF-8 is decoded and
 * bytes that are no valid UTF-8 become kBadByte plus the byte, and letters are lowered.
 * WildcardMatcher folds its pattern once and swaps '*' and '?' for marker values above any decoded
 * character. It also records whether the pattern ends in ".*" or "."; Matches tries the whole
 * pattern first, then the pattern without that tail.
 */
#include "platform/wildcard.h"

#include <QChar>

#include <algorithm>

#include "platform/codepage.h"

namespace vastrel::platform {
namespace {

constexpr char32_t kStar = 0xFFFF'FFFE;
constexpr char32_t kQuestion = 0xFFFF'FFFD;
constexpr char32_t kBadByte = 0x0011'0000;  // + byte: a byte that is no valid UTF-8

char32_t FoldAscii(unsigned char b) { return b >= 'A' && b <= 'Z' ? b + 32 : b; }

// Decodes one UTF-8 sequence at s[i]; advances i.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3,
  // 11110xxx 4; a continuation byte or 0xF8 and above gives 0.
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 1) {
    ++i;
    return b0;
  }
  // A bad lead or a sequence cut off by the end consumes only the lead byte, so the bytes after it
  // are decoded on their own.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return kBadByte + b0;
  }
  // 0x7F >> len keeps the lead's payload bits, 0x1F for two bytes; for C3 A9 that gives 0x03, then
  // 0x03 << 6 | 0x29 = 0xE9.
  char32_t cp = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kBadByte + b0;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  i += len;
  return cp;
}

// On a mismatch after a '*', the match restarts just after that star with the star taking one more
// name character; only the latest star is retried.
bool MatchFrom(const char32_t* p, const char32_t* pEnd, const char32_t* n, const char32_t* nEnd) {
  const char32_t* starP = nullptr;
  const char32_t* starN = nullptr;
  while (n != nEnd) {
    if (p != pEnd && *p == kStar) {
      starP = ++p;
      starN = n;
    } else if (p != pEnd && (*p == kQuestion || *p == *n)) {
      ++p;
      ++n;
    } else if (starP != nullptr) {
      p = starP;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p != pEnd && *p == kStar) ++p;
  return p == pEnd;
}

}  // namespace

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

std::vector<char32_t> FoldedCharacters(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  if (SystemCodePage() == kCodePageShiftJis) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      // A double-byte character is kept unfolded; a lead byte in the last position has no follower
      // and is treated as a single byte.
      if (IsLeadByte(b) && i + 1 < text.size())
        out.push_back(static_cast<char32_t>(b) << 8 | static_cast<unsigned char>(text[++i]));
      else
        out.push_back(FoldAscii(b));
    }
    return out;
  }
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextUtf8(text, i);
    out.push_back(c < 0x80 ? FoldAscii(static_cast<unsigned char>(c)) : c < kBadByte ? QChar::toLower(c) : c);
  }
  return out;
}

WildcardMatcher::WildcardMatcher(std::string_view pattern) {
  // Tested on the raw pattern, so these two patterns never fold a name.
  matchesAll_ = pattern == "*" || pattern == "*.*";
  pattern_ = FoldedCharacters(pattern);
  for (char32_t& c : pattern_) c = c == '*' ? kStar : c == '?' ? kQuestion : c;
  const std::size_t n = pattern_.size();
  dotOptionalTail_ = n >= 2 && pattern_[n - 2] == '.' && pattern_[n - 1] == kStar;
  noDotTail_ = n >= 1 && pattern_[n - 1] == '.';
}

bool WildcardMatcher::Matches(std::string_view name) const {
  if (matchesAll_) return true;
  const std::vector<char32_t> n = FoldedCharacters(name);
  const char32_t* pb = pattern_.data();
  const char32_t* pe = pb + pattern_.size();
  if (MatchFrom(pb, pe, n.data(), n.data() + n.size())) return true;
  const bool hasDot = std::find(n.begin(), n.end(), U'.') != n.end();
  // "abc.*" fails on "abc" as a whole, but "abc" without its ".*" matches.
  if (dotOptionalTail_ && MatchFrom(pb, pe - 2, n.data(), n.data() + n.size())) return true;
  // "*." against "readme": the full pattern needs a final dot, "*" matches, and there is no dot,
  // so true; against "a.b" the dot makes it false.
  return noDotTail_ && !hasDot && MatchFrom(pb, pe - 1, n.data(), n.data() + n.size());
}

}  // namespace vastrel::platform
