// Finding a byte string in a buffer, exactly or with ASCII letters folded to upper case.
// Folding never changes a byte that is the second byte of a double-byte character of the
// system code page: in the pattern, a byte after a lead byte; in the text, a byte preceded
// by an odd number of consecutive lead bytes (the count starts afresh at the buffer's start).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel {

// Upper-cases the pattern in place.
void UpCasePattern(char* pattern, int length);

// The text byte at index as the folded search reads it.
unsigned char UpCaseTextByte(const char* buffer, int index);

// The 0-based offset of the first occurrence of pattern (m bytes) in the buffer (n bytes),
// or -1.
std::int32_t SearchBuffer(const char* pattern, int m, const char* buffer, bool caseSensitive, int n);

// The same search for one pattern over many buffers, folding the pattern once.
class BufferSearch {
 public:
  BufferSearch(std::string_view pattern, bool caseSensitive);
  std::int32_t Find(const char* buffer, int n);
  std::size_t size() const { return pattern_.size(); }

 private:
  std::string pattern_;
  bool caseSensitive_;
  std::vector<char> folded_;  // the text as the folded search reads it
};

}  // namespace vastrel
