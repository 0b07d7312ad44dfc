// Text and the system code page.
//
// File names and texts are byte strings in the system code page. On Linux the code page
// comes from the locale's codeset: Shift_JIS / CP932 / SJIS give 932 (lead bytes 0x81-0x9F
// and 0xE0-0xFC), anything else gives 65001 (UTF-8, which has no lead bytes). Every search
// for a path separator goes through LastSeparator / HasSeparator, which skip a backslash
// byte that is the second byte of a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::platform {

inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageShiftJis = 932;

// The code page in force: the override set by ScopedCodePage, else the locale's codeset
// (read once: the program sets its locale at start-up, before any text is handled).
int SystemCodePage();

// Replaces the system code page for its lifetime (tests, and nothing else).
class ScopedCodePage {
 public:
  explicit ScopedCodePage(int codePage);
  ~ScopedCodePage();
  ScopedCodePage(const ScopedCodePage&) = delete;
  ScopedCodePage& operator=(const ScopedCodePage&) = delete;

 private:
  int previous_;
};

// Whether b starts a double-byte character in the system code page.
bool IsLeadByte(unsigned char b);

// Whether b is a lead byte of code page 932.
inline bool IsShiftJisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Position of the first / last path separator, or npos.
std::size_t FirstSeparator(std::string_view s);
std::size_t LastSeparator(std::string_view s);

// Whether s holds at least one path separator / ends with one.
bool HasSeparator(std::string_view s);
bool EndsWithSeparator(std::string_view s);

// Converts UTF-8 text (the program's own texts) to the system code page and back.
// Bytes that cannot be converted are replaced by '?'.
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view text);

}  // namespace vastrel::platform
