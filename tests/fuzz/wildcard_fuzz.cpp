// The wildcard matcher under both code pages: input is pattern NUL name. "*" and "*.*" match
// every name; a pattern without wildcards matches itself, also after a leading "*".
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "platform/wildcard.h"

using namespace vastrel;

// The input splits at its first NUL into pattern and name; with no NUL the whole input serves as
// both, and the NUL itself belongs to neither.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view pattern = input.substr(0, nul);
  const std::string_view name = nul == std::string_view::npos ? pattern : input.substr(nul + 1);
  // Each pass sets its code page for the whole loop body, so every check runs once under UTF-8 and
  // once under Shift JIS.
  for (const int codePage : {platform::kCodePageUtf8, platform::kCodePageShiftJis}) {
    platform::ScopedCodePage cp(codePage);
    // Names the code page, pattern and name in any failure message.
    const std::string where = std::to_string(codePage) + ": " + std::string(pattern) + " | " + std::string(name);
    // The result is ignored: an arbitrary pattern against an arbitrary name has no expected
    // answer, so only faults while matching show up.
    platform::WildcardMatcher(pattern).Matches(name);
    fuzz::Check(platform::WildcardMatcher("*").Matches(name), "\"*\" matches every name", where);
    fuzz::Check(platform::WildcardMatcher("*.*").Matches(name), "\"*.*\" matches every name", where);
    if (!platform::HasWildcards(pattern)) {
      fuzz::Check(platform::WildcardMatcher(pattern).Matches(pattern), "a plain pattern matches itself", where);
      fuzz::Check(platform::WildcardMatcher("*" + std::string(pattern)).Matches(pattern),
                  "\"*\" and a plain pattern match the pattern", where);
    }
  }
  return 0;
}
