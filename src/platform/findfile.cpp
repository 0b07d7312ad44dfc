/*
 * Searches one folder. First splits the expanded DOS pattern into a folder and a name pattern and
 * stores the filters. It then either answers a plain name at once or opens the folder, and Next
 * reads entries until Report accepts one. FillSearchRec turns each accepted entry into the record.
 * Reaching the end closes the folder, so later Next calls return false.
 */
#include "platform/findfile.h"

#include <fcntl.h>

#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace vastrel::platform {

void FillSearchRec(const std::string& name, const FileInfo& info, TSearchRec& rec) {
  rec.Name = name;
  rec.Attr = static_cast<std::int32_t>(info.attr);
  // Size keeps only the low 32 bits while FindData holds the whole size, so 5 GiB (0x140000000)
  // gives nFileSizeHigh 1, and Size and nFileSizeLow 0x40000000.
  rec.Size = static_cast<std::int32_t>(static_cast<std::uint32_t>(info.size));
  rec.Time = static_cast<std::int32_t>(DosDateTimeOf(info.lastWriteSpec));
  rec.FindData.dwFileAttributes = info.attr;
  rec.FindData.ftCreationTime = info.creation;
  rec.FindData.ftLastAccessTime = info.lastAccess;
  rec.FindData.ftLastWriteTime = info.lastWrite;
  rec.FindData.nFileSizeHigh = static_cast<std::uint32_t>(info.size >> 32);
  rec.FindData.nFileSizeLow = static_cast<std::uint32_t>(info.size);
}

bool FindFile::First(std::string_view pattern, std::uint32_t attrMask, TSearchRec& rec, FindOnly only) {
  // Releases a folder left open by an earlier search before any of the early returns below.
  Close();
  const std::string full = ExpandFileName(pattern);
  const std::size_t sep = LastSeparator(full);
  if (sep == std::string::npos) return false;
  // For "C:\data\*.txt" the folder is "C:\data\" and the name pattern "*.txt"; a folder of exactly
  // three characters, such as "C:\", is a drive root.
  const std::string folderDos = full.substr(0, sep + 1);
  const std::string namePattern = full.substr(sep + 1);
  const auto folder = DosToPosix(folderDos);
  if (!folder || namePattern.empty()) return false;

  folder_ = folder->back() == '/' ? *folder : *folder + '/';
  matcher_ = WildcardMatcher(namePattern);
  // The hidden, system, volume and folder bits that attrMask leaves out; a mask of faDirectory
  // alone still excludes hidden, system and volume entries.
  exclude_ = ~attrMask & (faHidden | faSysFile | faVolumeID | faDirectory);
  only_ = only;
  driveRoot_ = folderDos.size() == 3;
  store_ = AttrStoreAt(folder_);

  // A plain name is looked up directly; only when it is absent does case decide by a scan.
  if (!HasWildcards(namePattern) && namePattern != "." && namePattern != ".." && !HasSeparator(namePattern)) {
    FileInfo info;
    if (ReadFileInfo(folder_ + namePattern, info) && !(info.attr & exclude_)) {
      FillSearchRec(namePattern, info, rec);
      return true;  // dir_ stays closed: Next finds nothing more
    }
  }
  dir_.reset(opendir(folder_.c_str()));
  if (!dir_) return false;
  return Next(rec);
}

bool FindFile::Next(TSearchRec& rec) {
  if (!dir_) return false;
  while (const dirent* e = readdir(dir_.get())) {
    if (Report(e->d_name, e->d_type, rec)) return true;
  }
  Close();
  return false;
}

void FindFile::Close() { dir_.reset(); }

bool FindFile::Report(const char* name, unsigned char type, TSearchRec& rec) {
  const bool dots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
  if (dots && driveRoot_) return false;
  // Links and entries of unknown kind are kept here because only ReadEntryInfo learns whether they
  // lead to a folder.
  if (only_ == FindOnly::Folders && type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) return false;
  if (only_ == FindOnly::NonFolders && type == DT_DIR) return false;
  const std::string_view view(name);
  if (HasSeparator(view) || !matcher_.Matches(view)) return false;
  FileInfo info;
  if (!ReadEntryInfo(dirfd(dir_.get()), folder_, name, store_, info)) return false;
  if (info.attr & exclude_) return false;
  FillSearchRec(std::string(view), info, rec);
  return true;
}

}  // namespace vastrel::platform
