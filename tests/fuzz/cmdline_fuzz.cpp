// The Windows command-line splitter: every argument it gives, quoted and split again, comes
// back unchanged, one by one and all together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/launcher.h"

using namespace vastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = platform::SplitCommandLine(text);
  std::string joined;
  for (const std::string& arg : args) {
    const std::string quoted = platform::QuoteArgument(arg);
    fuzz::Check(platform::SplitCommandLine(quoted) == std::vector<std::string>{arg}, "one quoted argument",
                arg + " -> " + quoted);
    if (!joined.empty()) joined += ' ';
    joined += quoted;
  }
  fuzz::Check(platform::SplitCommandLine(joined) == args, "the quoted arguments", joined);
  return 0;
}
