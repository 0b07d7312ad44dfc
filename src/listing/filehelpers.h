// Sizes and folder validity, shared by the listing, the list rows and the search windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/searchrec.h"

namespace vastrel {

using platform::TSearchRec;

// The size in bytes of the first entry matching path (wildcards allowed); -1 on failure.
std::int64_t FileSizeOf(const std::string& path);

// nFileSizeHigh * 2^32 + nFileSizeLow: an entry's size, or a drive's capacity (-1 unknown).
std::int64_t RecSize64(const TSearchRec& rec);

// Whether a path (a folder followed by a name or wildcard) can be listed: its drive is
// ready and its folder part is a drive root or an existing folder. A lower-case drive
// letter counts as its drive.
bool IsUsablePath(const std::string& path);

// One shell delete over all paths, to the trash (recycle) or for good; the number of paths
// when the shell reports success, else 0 (also for an empty list).
int ShellDeleteFiles(const std::vector<std::string>& paths, bool recycle);

}  // namespace vastrel
