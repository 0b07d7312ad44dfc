/*
 * Lower-cases file names according to the code page in force, then compares them with the C
 * library's locale collation. The comparison is done either directly with strcoll or through
 * strxfrm keys that sort the same way.
 */
#include "platform/collation.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "platform/codepage.h"

namespace vastrel::platform {

std::string FileNameLower(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  if (SystemCodePage() == kCodePageShiftJis) {
    for (std::size_t i = 0; i < name.size(); ++i) {
      const auto b = static_cast<unsigned char>(name[i]);
      // A lead byte followed by another byte is copied together with that byte, unchanged. A lead
      // byte at the very end is treated as a single byte.
      if (IsLeadByte(b) && i + 1 < name.size()) {
        out += name[i];
        out += name[++i];
      } else {
        out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      }
    }
    return out;
  }
  std::mbstate_t state{};
  for (std::size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++i;
      continue;
    }
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, name.data() + i, name.size() - i, &state);
    // An invalid, incomplete or NUL sequence resets the conversion state and copies one byte
    // through.
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2) || n == 0) {
      state = {};
      out += name[i++];  // not a character of the locale: kept as it is
      continue;
    }
    char buf[MB_LEN_MAX];
    std::mbstate_t outState{};
    const std::size_t m = std::wcrtomb(buf, static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))), &outState);
    // If the lowered character has no encoding in the locale, the original bytes are kept.
    if (m == static_cast<std::size_t>(-1))
      out.append(name.data() + i, n);
    else
      out.append(buf, m);
    i += n;
  }
  return out;
}

std::string FileNameSortKey(std::string_view name) {
  const std::string lower = FileNameLower(name);
  std::string key(lower.size() + 1, '\0');
  std::size_t n = std::strxfrm(key.data(), lower.c_str(), key.size());
  // strxfrm returns the full key length. When the first buffer was too small, it is enlarged to
  // that length plus one and the transform is repeated.
  if (n >= key.size()) {
    key.resize(n + 1);
    n = std::strxfrm(key.data(), lower.c_str(), key.size());
  }
  key.resize(n);
  return key;
}

int CompareFileNames(std::string_view a, std::string_view b) {
  return std::strcoll(FileNameLower(a).c_str(), FileNameLower(b).c_str());
}

}  // namespace vastrel::platform
