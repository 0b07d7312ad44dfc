/*
 * Picks the row to select after moving up. For the drive list, it matches a drive by the old
 * path's first byte. Otherwise it takes the first folder name below the new folder on the way to
 * the old one and looks it up by name.
 */
#include "listing/navigation.h"

#include "platform/codepage.h"

namespace vastrel {
namespace {

// The folder of a full path without its closing separator; false when it has too few bytes.
bool FolderOf(const std::string& path, std::string& folder) {
  const std::size_t sep = platform::LastSeparator(path);
  if (sep == std::string::npos || sep + 1 < 2) return false;
  folder = path.substr(0, sep);
  return true;
}

}  // namespace

int IndexOfChild(const TSearchRecs& recs, const std::string& newPath, const std::string& oldPath) {
  if (oldPath.empty()) return -1;
  TSearchRec rec;
  if (newPath.empty()) {
    for (int i = 0; i < recs.Count(); ++i) {
      recs.GetRec(i, rec);
      if (!rec.Name.empty() && rec.Name[0] == oldPath[0]) return i;
    }
    return -1;
  }
  std::string newDir, oldDir;
  if (!FolderOf(newPath, newDir) || !FolderOf(oldPath, oldDir)) return -1;
  if (oldDir.size() <= newDir.size() || oldDir.compare(0, newDir.size(), newDir) != 0) return -1;
  // For example, new "C:\a\*.*" and old "C:\a\b\c\*.*" give the folders "C:\a" and "C:\a\b\c", and
  // rest "b\c" is cut to "b".
  std::string rest = oldDir.substr(newDir.size() + 1);
  const std::size_t sep = platform::FirstSeparator(rest);
  if (sep != std::string::npos) rest.resize(sep);
  return recs.IndexOfName(rest);
}

}  // namespace vastrel
