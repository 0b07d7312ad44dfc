// The buffer search against the plain one (the folded pattern compared at every offset with
// the text bytes read through UpCaseTextByte), in both case modes and both code pages, on the
// whole text and chunk by chunk with one BufferSearch. Input: a pattern length byte, a chunk
// seed byte, the pattern, the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "listing/searchbuffer.h"
#include "platform/codepage.h"

using namespace vastrel;

namespace {

int Reference(std::string pattern, std::string_view text, bool caseSensitive) {
  const int m = static_cast<int>(pattern.size()), n = static_cast<int>(text.size());
  if (m == 0 || m > n) return -1;
  if (!caseSensitive) UpCasePattern(pattern.data(), m);
  for (int at = 0; at + m <= n; ++at) {
    int j = 0;
    while (j < m) {
      const unsigned char b = caseSensitive ? static_cast<unsigned char>(text[static_cast<std::size_t>(at + j)])
                                            : UpCaseTextByte(text.data(), at + j);
      if (b != static_cast<unsigned char>(pattern[static_cast<std::size_t>(j)])) break;
      ++j;
    }
    if (j == m) return at;
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string pattern(input.substr(0, data[0] % 24));
  const std::string_view text = input.substr(pattern.size());
  const int n = static_cast<int>(text.size());
  for (const int codePage : {platform::kCodePageUtf8, platform::kCodePageShiftJis}) {
    platform::ScopedCodePage cp(codePage);
    for (const bool caseSensitive : {true, false}) {
      const std::string where = std::to_string(codePage) + (caseSensitive ? " exact" : " folded");
      fuzz::Check(SearchBuffer(pattern.data(), static_cast<int>(pattern.size()), text.data(), caseSensitive, n) ==
                      Reference(pattern, text, caseSensitive),
                  "SearchBuffer agrees with the plain search", where);
      BufferSearch search(pattern, caseSensitive);
      std::uint32_t random = data[1] * 2654435761u + 1;
      for (std::size_t at = 0; at < text.size();) {
        random = random * 1664525u + 1013904223u;
        const std::size_t length = std::min<std::size_t>(1 + (random >> 16) % 40, text.size() - at);
        const std::string_view chunk = text.substr(at, length);
        fuzz::Check(search.Find(chunk.data(), static_cast<int>(length)) == Reference(pattern, chunk, caseSensitive),
                    "BufferSearch::Find agrees with the plain search chunk by chunk",
                    where + " at " + std::to_string(at));
        at += length;
      }
    }
  }
  return 0;
}
