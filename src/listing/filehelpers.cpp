/*
 * Helpers on top of the platform layer: an entry's size read through a find, the test that a path
 * can be listed, and one bulk shell delete.
 */
#include "listing/filehelpers.h"

#include <cctype>

#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/findfile.h"
#include "platform/paths.h"
#include "platform/shellops.h"

namespace vastrel {

std::int64_t FileSizeOf(const std::string& path) {
  if (path.empty()) return -1;
  platform::FindFile find;
  TSearchRec rec;
  if (!find.First(path, platform::faAnyFile, rec)) return -1;
  return RecSize64(rec);
}

std::int64_t RecSize64(const TSearchRec& rec) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(rec.FindData.nFileSizeHigh) << 32 |
                                   rec.FindData.nFileSizeLow);
}

bool IsUsablePath(const std::string& path) {
  const std::string expanded = platform::ExpandFileName(path);
  if (expanded.size() < 3) return false;
  // The drive number comes from the upper-cased letter, so "C" or "c" gives 67 - 64 = 3. DiskSize
  // returns -1 when that drive cannot be used.
  const int drive = std::toupper(static_cast<unsigned char>(expanded[0])) - 64;
  if (platform::DiskSize(drive) == -1) return false;
  const std::size_t sep = platform::LastSeparator(expanded);
  const std::size_t p = sep == std::string::npos ? 0 : sep + 1;
  // p is the length of the folder part including its separator. It is 3 for a root such as "C:\".
  // For "C:\a\*.*", p is 5 and "C:\a" must exist. Any other length is refused.
  if (p == 3) return true;
  if (p >= 5) return platform::DirectoryExists(expanded.substr(0, p - 1));
  return false;
}

int ShellDeleteFiles(const std::vector<std::string>& paths, bool recycle) {
  if (paths.empty()) return 0;
  // Only a shell result of 0 counts as deleting the files; any other result returns 0.
  return platform::ShellDelete(paths, recycle) == 0 ? static_cast<int>(paths.size()) : 0;
}

}  // namespace vastrel
