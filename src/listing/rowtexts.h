// The texts of the list rows and the status bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/searchrec.h"

namespace vastrel {

using platform::TSearchRec;

// A file's size: whole KB (at least 1 for a non-empty file), or MB from 1024 KB on.
std::string FileSizeText(std::int64_t bytes);

// A drive's size from its Size in MB: "---", "nMB", or GB with one truncated decimal.
std::string DriveSizeText(std::int32_t sizeMb);

// The attribute letters "ARHSDV" of the bits set, or " " when none is.
std::string AttributeText(std::uint32_t attr);

// "n Object" / "n Objects".
std::string ObjectCountText(int count);

// The total size: KB, MB or GB, at least 1 of the unit once past the one below.
std::string TotalSizeText(std::int64_t bytes);

// The last write time of a record as date-time text, or " " when it cannot be converted.
std::string LastWriteText(const TSearchRec& rec);

}  // namespace vastrel
