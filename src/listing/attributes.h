// The attribute value of typed letters: A archive, R read-only, H hidden, S system, in any
// order and case; every other character is ignored.
#pragma once

#include <cstdint>
#include <string_view>

namespace vastrel {

std::uint32_t AttributesOfLetters(std::string_view text);

}  // namespace vastrel
