/*
 * Turns typed attribute letters into platform attribute bits by OR-ing in one bit per recognised
 * letter, so a repeated letter changes nothing.
 */
#include "listing/attributes.h"

#include "platform/codepage.h"
#include "platform/filemeta.h"

namespace vastrel {

std::uint32_t AttributesOfLetters(std::string_view text) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (platform::IsLeadByte(static_cast<unsigned char>(c))) {
      ++i;  // a double-byte character is no letter
      continue;
    }
    // Subtracting 32 folds a to z onto A to Z, so "r" and "R" both set read-only.
    switch (c >= 'a' && c <= 'z' ? c - 32 : c) {
      case 'A': value |= platform::faArchive; break;
      case 'R': value |= platform::faReadOnly; break;
      case 'H': value |= platform::faHidden; break;
      case 'S': value |= platform::faSysFile; break;
      default: break;
    }
  }
  return value;
}

}  // namespace vastrel
