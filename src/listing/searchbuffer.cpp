/*
 * Implements the exact and the folded byte search. The pattern is folded once, on construction.
 * Each folded Find copies the text into folded_ with bytes 0x61 to 0x7A lowered by 0x20, then
 * looks for the pattern with memmem. A byte that counts as the second byte of a double-byte
 * character keeps its value.
 */
#include "listing/searchbuffer.h"

#include <cstring>

#include "platform/codepage.h"

namespace vastrel {
namespace {

bool IsLower(unsigned char b) { return b >= 0x61 && b <= 0x7A; }

}  // namespace

void UpCasePattern(char* pattern, int length) {
  bool afterLead = false;
  for (int i = 0; i < length; ++i) {
    const auto b = static_cast<unsigned char>(pattern[i]);
    if (afterLead) {
      afterLead = false;
    } else if (platform::IsLeadByte(b)) {
      afterLead = true;
    } else if (IsLower(b)) {
      pattern[i] = static_cast<char>(b - 0x20);
    }
  }
}

unsigned char UpCaseTextByte(const char* buffer, int index) {
  const auto b = static_cast<unsigned char>(buffer[index]);
  if (!IsLower(b)) return b;
  int leads = 0;
  // The loop counts lead bytes going backwards, and an odd count makes b a second byte. With lead,
  // lead, "a", the second lead belongs to the first, so "a" is folded.
  for (int k = index - 1; k >= 0 && platform::IsLeadByte(static_cast<unsigned char>(buffer[k])); --k) ++leads;
  return leads % 2 == 1 ? b : static_cast<unsigned char>(b - 0x20);
}

BufferSearch::BufferSearch(std::string_view pattern, bool caseSensitive)
    : pattern_(pattern), caseSensitive_(caseSensitive) {
  if (!caseSensitive_) UpCasePattern(pattern_.data(), static_cast<int>(pattern_.size()));
}

std::int32_t BufferSearch::Find(const char* buffer, int n) {
  const int m = static_cast<int>(pattern_.size());
  if (buffer == nullptr || m <= 0 || n <= 0 || m > n) return -1;
  const char* text = buffer;
  if (!caseSensitive_) {
    // One forward pass folds the text: `leads` is the number of consecutive lead bytes right
    // before the byte, which is what UpCaseTextByte counts backwards.
    folded_.resize(static_cast<std::size_t>(n));
    // Lead bytes are tracked only under the Shift JIS code page. Under any other code page, every
    // lower-case byte is folded.
    const bool dbcs = platform::SystemCodePage() == platform::kCodePageShiftJis;
    int leads = 0;
    for (int k = 0; k < n; ++k) {
      const auto b = static_cast<unsigned char>(buffer[k]);
      folded_[static_cast<std::size_t>(k)] = static_cast<char>(IsLower(b) && leads % 2 == 0 ? b - 0x20 : b);
      leads = dbcs && platform::IsShiftJisLead(b) ? leads + 1 : 0;
    }
    text = folded_.data();
  }
  const void* hit = memmem(text, static_cast<std::size_t>(n), pattern_.data(), static_cast<std::size_t>(m));
  // Folding keeps each byte at its index, so an offset into text is also an offset into buffer.
  return hit == nullptr ? -1 : static_cast<std::int32_t>(static_cast<const char*>(hit) - text);
}

std::int32_t SearchBuffer(const char* pattern, int m, const char* buffer, bool caseSensitive, int n) {
  if (pattern == nullptr || m <= 0) return -1;
  BufferSearch search(std::string_view(pattern, static_cast<std::size_t>(m)), caseSensitive);
  return search.Find(buffer, n);
}

}  // namespace vastrel
