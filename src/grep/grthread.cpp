/*
 * Runs the content search on the worker thread. Walk resolves the start folder to a POSIX path,
 * and SearchDir recurses through it, testing each regular, non-link file that matches the mask and
 * has at least as many bytes as the text. SearchFile reads the file in overlapping chunks into the
 * shared FBuffer. It asks the single BufferSearch FSearch whether a chunk holds the text, and a
 * hit counts the file and adds its line to out.
 */
#include "grep/grthread.h"

#include <algorithm>

#include "platform/dirscan.h"

namespace vastrel {
TGrepThread::TGrepThread(std::string searchText, std::string startDir, std::string mask, bool caseSensitive, bool stamp)
    : FSearchText(std::move(searchText)),
      FStartDir(std::move(startDir)),
      FStamp(stamp),
      FMask(mask),
      FSearch(FSearchText, caseSensitive) {}

void TGrepThread::Walk(std::string& out) {
  const std::string posix = StartFolderPosix(FStartDir);
  if (!posix.empty()) SearchDir(FStartDir, posix, out);
}

void TGrepThread::SearchDir(const std::string& folder, const std::string& posixFolder, std::string& out) {
  // Find returns -1 for an empty pattern, so with an empty text no file could match and the walk
  // stops before scanning.
  if (FTerminated || FSearchText.empty()) return;
  const std::string dir = WithSeparator(folder);
  std::vector<std::string> subfolders;
  {
    platform::DirectoryScan scan(posixFolder);
    platform::DirEntry entry;
    while (scan.Next(entry)) {
      if (entry.folder) {
        if (!entry.link) subfolders.push_back(entry.name);  // links are never entered
        continue;
      }
      if (!entry.regular || entry.link || !FMask.Matches(entry.name)) continue;  // no links, no devices
      std::uint64_t size = 0;
      timespec lastWrite{};
      if (scan.Stat(entry.name, size, lastWrite) && size >= FSearchText.size()) {
        FCurrentPath = dir + entry.name;
        if (SearchFile(scan, entry.name, size)) {
          ++FFoundCount_;
          AddLine(out, FStamp, &lastWrite);
        }
        Examined();
      }
      if (FTerminated) return;
    }
  }
  if (FTerminated) return;
  // Subfolders are entered only after the scan block above has closed its scan, so no scan stays
  // open during a recursion.
  for (const std::string& name : subfolders) SearchDir(dir + name, JoinPosix(posixFolder, name), out);
}

bool TGrepThread::SearchFile(const platform::DirectoryScan& scan, const std::string& name, std::uint64_t size) {
  const platform::RegularFile file = scan.OpenRegular(name);
  if (!file.ok()) return false;  // gone, or not readable: skipped
  const int m = static_cast<int>(FSearchText.size());
  const int chunk = static_cast<int>(std::min<std::uint64_t>(size, static_cast<std::uint64_t>(FChunkLimit)));
  if (m > chunk) return false;  // a text longer than a chunk cannot be found in one
  FBuffer.resize(static_cast<std::size_t>(chunk) + 4);
  std::uint64_t pos = 0;
  while (true) {
    const long n = file.ReadAt(FBuffer.data(), static_cast<std::size_t>(chunk), pos);
    if (n <= 0) return false;
    if (FSearch.Find(FBuffer.data(), static_cast<int>(n)) != -1) return true;
    if (pos + static_cast<std::uint64_t>(n) >= size || n <= m - 1) return false;  // the end of the file
    // For example, with a 4-byte text and a 10-byte chunk, reads start at 0, 7 and 14, so a hit at
    // bytes 8 to 11 lies wholly in the second chunk.
    pos += static_cast<std::uint64_t>(n - (m - 1));  // the next chunk repeats the last m - 1 bytes
  }
}

}  // namespace vastrel
