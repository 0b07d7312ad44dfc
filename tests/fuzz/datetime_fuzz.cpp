// The date-time reader: what it reads, written as the program writes date-times and read
// again, is the same value.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/datetime.h"
#include "platform/datetimereader.h"

using namespace vastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int kCurrentYear = 2016;  // two-number dates and short years refer to it
  platform::TDateTime value = 0;
  if (!platform::TryStrToDateTime(text, value, kCurrentYear)) return 0;
  const std::string written = platform::DateTimeText(value);
  fuzz::Check(!written.empty(), "a value read has a text", std::string(text));
  platform::TDateTime again = 0;
  fuzz::Check(platform::TryStrToDateTime(written, again, kCurrentYear), "the text written reads again",
              std::string(text) + " -> " + written);
  fuzz::Check(again == value, "the text written reads as the same value",
              std::string(text) + " -> " + written + " -> " + platform::DateTimeText(again));
  return 0;
}
