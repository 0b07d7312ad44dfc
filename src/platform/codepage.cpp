/*
 * Picks the code page once from the locale's codeset, unless an override is in force. That code
 * page is used for two jobs: scanning for backslash separators while stepping over double-byte
 * characters, and converting the program's UTF-8 texts with iconv. Under any code page other than
 * 932, conversion is a plain copy.
 */
#include "platform/codepage.h"

#include <iconv.h>
#include <langinfo.h>

#include <atomic>
#include <cctype>
#include <memory>

namespace vastrel::platform {
namespace {

// Zero means no override is in force.
std::atomic<int> g_override{0};

int LocaleCodePage() {
  std::string codeset = nl_langinfo(CODESET);
  for (char& c : codeset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (codeset == "SHIFT_JIS" || codeset == "SHIFT-JIS" || codeset == "SJIS" || codeset == "CP932" ||
      codeset == "WINDOWS-31J" || codeset == "MS_KANJI")
    return kCodePageShiftJis;
  return kCodePageUtf8;
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

std::string Convert(std::string_view in, const char* to, const char* from) {
  std::unique_ptr<void, IconvCloser> cd(iconv_open(to, from));
  // iconv_open reports failure as (iconv_t)-1. That handle is released rather than closed, and the
  // text is returned unconverted.
  if (cd.get() == reinterpret_cast<void*>(-1)) {
    cd.release();
    return std::string(in);
  }
  std::string out;
  // The buffer allows four output bytes per input byte, plus four.
  out.resize(in.size() * 4 + 4);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(static_cast<iconv_t>(cd.get()), &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
    // With the output buffer full, conversion stops and the part already converted is kept.
    if (dstLeft == 0) break;
    // An unconvertible or broken sequence: replace one byte and go on.
    *dst++ = '?';
    --dstLeft;
    ++src;
    --srcLeft;
  }
  // Trims the unused tail of the buffer.
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace

int SystemCodePage() {
  const int cp = g_override.load(std::memory_order_relaxed);
  if (cp != 0) return cp;
  static const int fromLocale = LocaleCodePage();  // the locale is set once, at start-up
  return fromLocale;
}

// exchange hands back the override being replaced, so nested scopes restore each other in reverse
// order.
ScopedCodePage::ScopedCodePage(int codePage) : previous_(g_override.exchange(codePage)) {}
ScopedCodePage::~ScopedCodePage() { g_override.store(previous_); }

bool IsLeadByte(unsigned char b) { return SystemCodePage() == kCodePageShiftJis && IsShiftJisLead(b); }

namespace {

// Calls f(i) for the position of every separator in s, in order.
template <class F>
void ForEachSeparator(std::string_view s, F f) {
  const bool dbcs = SystemCodePage() == kCodePageShiftJis;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // A Shift_JIS trail byte can equal the backslash byte, so it is never taken for a separator.
    // Under UTF-8 no byte counts as a lead byte, so every backslash is a separator.
    if (dbcs && IsShiftJisLead(b)) {
      ++i;  // skip the trail byte
      continue;
    }
    if (b == '\\' && !f(i)) return;
  }
}

}  // namespace

std::size_t FirstSeparator(std::string_view s) {
  std::size_t first = std::string_view::npos;
  ForEachSeparator(s, [&](std::size_t p) {
    first = p;
    return false;
  });
  return first;
}

std::size_t LastSeparator(std::string_view s) {
  std::size_t last = std::string_view::npos;
  ForEachSeparator(s, [&](std::size_t p) {
    last = p;
    return true;
  });
  return last;
}

bool HasSeparator(std::string_view s) { return LastSeparator(s) != std::string_view::npos; }

bool EndsWithSeparator(std::string_view s) { return !s.empty() && LastSeparator(s) == s.size() - 1; }

std::string FromUtf8(std::string_view utf8) {
  if (SystemCodePage() != kCodePageShiftJis) return std::string(utf8);
  return Convert(utf8, "CP932", "UTF-8");
}

std::string ToUtf8(std::string_view text) {
  if (SystemCodePage() != kCodePageShiftJis) return std::string(text);
  return Convert(text, "UTF-8", "CP932");
}

}  // namespace vastrel::platform
