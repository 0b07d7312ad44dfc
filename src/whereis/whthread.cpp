/*
 * Walks the tree from the start folder, listing each folder through a POSIX scan while building
 * DOS paths alongside. It adds one line per matching entry and checks for Stop between entries.
 */
#include "whereis/whthread.h"

#include <vector>

#include "platform/dirscan.h"

namespace vastrel {

TWhereisThread::TWhereisThread(std::string searchName, std::string startDir, int mode, bool stamp)
    : FSearchName(std::move(searchName)),
      FStartDir(std::move(startDir)),
      FMode(mode),
      FStamp(stamp),
      FMatcher(FSearchName) {}

void TWhereisThread::Walk(std::string& out) {
  // A start folder that gives no POSIX path yields no lines.
  const std::string posix = StartFolderPosix(FStartDir);
  if (!posix.empty()) SearchDir(FStartDir, posix, out);
}

void TWhereisThread::SearchDir(const std::string& folder, const std::string& posixFolder, std::string& out) {
  if (FTerminated) return;
  const std::string dir = WithSeparator(folder);
  std::vector<std::string> subfolders;
  {
    // The scan lives in this block, so it is closed before descending, and only one folder is open
    // at a time.
    platform::DirectoryScan scan(posixFolder);
    platform::DirEntry entry;
    while (scan.Next(entry)) {
      if (entry.folder && !entry.link) subfolders.push_back(entry.name);  // links are never entered
      if (FSearchName.empty() || !FMatcher.Matches(entry.name)) continue;
      FCurrentPath = dir + entry.name;
      // Mode 3 takes any entry, mode 2 only folders, and mode 1 only files.
      if (FMode == 3 || (FMode == 2) == entry.folder) {
        ++FFoundCount_;
        std::uint64_t size = 0;
        timespec lastWrite{};
        const bool known = FStamp && scan.Stat(entry.name, size, lastWrite);
        AddLine(out, FStamp, known ? &lastWrite : nullptr);
      }
      Examined();
      if (FTerminated) return;
    }
  }
  if (FTerminated) return;
  for (const std::string& name : subfolders) SearchDir(dir + name, JoinPosix(posixFolder, name), out);
}

}  // namespace vastrel
