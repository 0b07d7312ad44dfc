// The search record the find service fills, one per folder entry (or per drive in the
// drive list, see the listing model).
#pragma once

#include <cstdint>
#include <string>

#include "platform/filetime.h"

namespace vastrel::platform {

struct TWin32FindData {
  std::uint32_t dwFileAttributes = 0;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  std::uint32_t nFileSizeHigh = 0;
  std::uint32_t nFileSizeLow = 0;
};

struct TSearchRec {
  std::int32_t Time = 0;  // last write time, local, MS-DOS date-time layout
  std::int32_t Size = 0;  // low 32 bits of the size
  std::int32_t Attr = 0;  // attribute bits
  std::string Name;       // the entry's name, without folder
  TWin32FindData FindData;
};

}  // namespace vastrel::platform
