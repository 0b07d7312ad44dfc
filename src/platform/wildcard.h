// Wildcard matching of file names, with the find service's rules.
//
// '*' matches any run of characters, '?' exactly one character, and every other character
// matches itself ignoring letter case (ASCII letters always; under UTF-8 other letters too).
// A trailing ".*" may also match nothing, so "*.*" matches every name, also names without a
// dot, as "*" does; a trailing "." matches a name without a dot ("*." lists names without an
// extension). Characters are those of the system code page: a double-byte character is one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::platform {

bool HasWildcards(std::string_view pattern);

class WildcardMatcher {
 public:
  explicit WildcardMatcher(std::string_view pattern = "*");
  bool Matches(std::string_view name) const;

 private:
  std::vector<char32_t> pattern_;
  bool matchesAll_ = false;
  bool dotOptionalTail_ = false;  // pattern ends with ".*"
  bool noDotTail_ = false;        // pattern ends with "."
};

// Characters of a name, letters folded; what the matcher compares.
std::vector<char32_t> FoldedCharacters(std::string_view text);

}  // namespace vastrel::platform
