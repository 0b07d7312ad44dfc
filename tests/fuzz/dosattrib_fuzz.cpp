// The user.DOSATTRIB reader: any value reads or counts as absent; what was read, written
// again, reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/dosattrib.h"

using namespace vastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view blob(reinterpret_cast<const char*>(data), size);
  const auto read = platform::DecodeDosAttrib(blob);
  if (!read || !read->attrib) return 0;
  const std::string written = platform::EncodeDosAttrib(*read->attrib, read->createTime.value_or(0));
  const auto again = platform::DecodeDosAttrib(written);
  fuzz::Check(again.has_value() && *again == *read, "the value written reads the same");
  return 0;
}
