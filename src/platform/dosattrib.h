// The user.DOSATTRIB value: DOS attributes and the creation time as the file server keeps
// them, so Windows machines reading the folder over the network see what we set.
//
// Written: "0x" + lower-case hex attributes + NUL, zero bytes to an even offset, the version
// 5 twice (16 bits each), zero bytes to a multiple of 4, then valid_flags 0x11, attrib and
// create_time (NT time), little-endian, aligned to 4 only.
// Read: a bare hex string (with or without NUL), or any prefix string followed by a version
// 1, 3, 4 or 5 record. A value that does not parse counts as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::platform {

struct DosAttrib {
  std::optional<std::uint32_t> attrib;
  std::optional<std::uint64_t> createTime;  // NT time; only when valid and not 0
  bool operator==(const DosAttrib&) const = default;
};

std::string EncodeDosAttrib(std::uint32_t attrib, std::uint64_t createTime);

std::optional<DosAttrib> DecodeDosAttrib(std::string_view blob);

}  // namespace vastrel::platform
