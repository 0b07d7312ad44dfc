/*
 * Builds and parses the user.DOSATTRIB byte layout with little-endian helpers and alignment
 * padding. Encoding always writes a version 5 record. Decoding reads the leading hex string and
 * then, when enough bytes follow, a version number written twice and a fixed-size body whose field
 * offsets depend on that version. Wherever the record's flags mark a value valid, the record's
 * value is used in place of the string's.
 */
#include "platform/dosattrib.h"

#include <cstdio>

namespace vastrel::platform {
namespace {

// Bits of valid_flags: the attrib field is set, and the create_time field is set.
constexpr std::uint32_t kAttribValid = 0x01;
constexpr std::uint32_t kCreateTimeValid = 0x10;

void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

std::uint64_t GetLe(std::string_view s, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  // The bytes are read from the highest down, so 05 00 gives 5; callers check that the bytes
  // exist.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
  return v;
}

void PadTo(std::string& out, std::size_t multiple) {
  while (out.size() % multiple != 0) out.push_back('\0');
}

std::optional<std::uint32_t> ParseHex(std::string_view s) {
  // "0x" alone is not stripped, so it fails on the "x".
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  // More than 8 hex digits would not fit 32 bits.
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  return v;
}

}  // namespace

std::string EncodeDosAttrib(std::uint32_t attrib, std::uint64_t createTime) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", attrib);
  std::string out = hex;
  out.push_back('\0');
  // For attrib 0x20 the string "0x20" and its NUL take 5 bytes and are padded to 6, the versions
  // reach 10, padding reaches 12, and the flags, attrib and time end the value at 28 bytes.
  PadTo(out, 2);
  PutLe(out, 5, 2);
  PutLe(out, 5, 2);
  PadTo(out, 4);
  PutLe(out, kAttribValid | kCreateTimeValid, 4);
  PutLe(out, attrib, 4);
  PutLe(out, createTime, 8);
  return out;
}

std::optional<DosAttrib> DecodeDosAttrib(std::string_view blob) {
  const std::size_t nul = blob.find('\0');
  const std::optional<std::uint32_t> hex = ParseHex(blob.substr(0, nul));

  std::size_t at = nul == std::string_view::npos ? blob.size() : nul + 1;
  // The NUL is followed by padding to an even offset; this may pass the end, which the next check
  // catches.
  at += at % 2;
  if (at + 4 > blob.size()) {  // nothing but the string (and padding)
    if (!hex) return std::nullopt;
    return DosAttrib{hex, std::nullopt};
  }

  const auto version = GetLe(blob, at, 2);
  // A version that is not repeated identically means the value is not parsed at all.
  if (GetLe(blob, at + 2, 2) != version) return std::nullopt;
  at += 4;
  // Aligns the offset up to a multiple of 4, e.g. 10 becomes 12.
  at += (4 - at % 4) % 4;
  if (at > blob.size()) return std::nullopt;  // a version, then not even the padding
  const std::string_view body = blob.substr(at);

  // Offsets of the fields in each version's body; -1 where a version has none.
  struct Layout {
    std::size_t size;
    int flags, attrib, create;
  };
  Layout layout{};
  switch (version) {
    // Version 1 has no flags field, so both values count as valid.
    case 1: layout = {40, -1, 0, 24}; break;
    case 3: layout = {44, 0, 4, 28}; break;
    case 4: layout = {24, 0, 4, 16}; break;
    case 5: layout = {16, 0, 4, 8}; break;
    default: return std::nullopt;
  }
  if (body.size() < layout.size) return std::nullopt;

  const std::uint32_t flags =
      layout.flags < 0 ? kAttribValid | kCreateTimeValid : static_cast<std::uint32_t>(GetLe(body, layout.flags, 4));
  DosAttrib result;
  // Without a valid record attrib, the value from the hex string is used, which may itself be
  // absent.
  result.attrib = flags & kAttribValid ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(GetLe(body, layout.attrib, 4))) : hex;
  const std::uint64_t create = GetLe(body, layout.create, 8);
  // A zero creation time counts as absent even when its flag is set.
  if ((flags & kCreateTimeValid) && create != 0) result.createTime = create;
  return result;
}

}  // namespace vastrel::platform
