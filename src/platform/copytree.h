// Copying one entry with everything below it, on Linux: regular files byte for byte
// (copy_file_range, else read/write) with their permission bits and last write time;
// symbolic links as links (never followed) with their last write time; folders made anew
// with their permission bits and last write time set once their content is in.
//
// Every file or link is written under a temporary name in the target folder and renamed to
// its name only when complete: a new name never replaces anything that appeared meanwhile,
// and an existing file that is replaced stays whole until the new one is complete (and
// flushed to the disk). A folder that exists already is copied into; its own permission
// bits and times stay. A folder never replaces a file or a file a folder.
#pragma once

#include <functional>
#include <string>

namespace vastrel::platform {

struct CopyCallbacks {
  // Called before each entry with its path relative to the source's folder ("d/sub/x");
  // false stops the copy.
  std::function<bool(const std::string& relative)> step;
  // A failure of one entry: its relative path and why (English, no final full stop).
  std::function<void(const std::string& relative, const std::string& why)> failed;
};

// Copies the entry `name` of the open folder srcDir to `targetName` in the open folder
// dstDir. With replace false an entry already at targetName is a failure; with replace
// true an existing file or link there is replaced and an existing folder copied into,
// also for everything below. False when `step` stopped the copy.
bool CopyTree(int srcDir, const std::string& name, int dstDir, const std::string& targetName, bool replace,
              const CopyCallbacks& callbacks);

}  // namespace vastrel::platform
