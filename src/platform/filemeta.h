// What the program reads and changes of one file: size, the three time stamps and the DOS
// attribute bits, over statx, utimensat and extended attributes.
//
// Attributes: read-only is "no write bit for the owner" (set: chmod a-w, clear: u+w, also
// stored); hidden is a leading "." or the stored bit; system and archive are stored bits, a
// file without a stored value counting as archive. The store is user.DOSATTRIB, or the
// 4-byte system.ntfs_attrib on ntfs-3g mounts and user.cifs.dosattrib on cifs mounts.
// Creation time: the stored create time, else statx btime, else the earlier of mtime and
// ctime; it is set in system.ntfs_crtime, user.cifs.creationtime or user.DOSATTRIB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/filetime.h"

namespace vastrel::platform {

inline constexpr std::uint32_t faReadOnly = 0x01;
inline constexpr std::uint32_t faHidden = 0x02;
inline constexpr std::uint32_t faSysFile = 0x04;
inline constexpr std::uint32_t faVolumeID = 0x08;
inline constexpr std::uint32_t faDirectory = 0x10;
inline constexpr std::uint32_t faArchive = 0x20;
inline constexpr std::uint32_t faAnyFile = 0x3F;

// Where a file system keeps DOS attributes and the creation time.
enum class AttrStore { DosAttrib, Ntfs, Cifs };
AttrStore AttrStoreForFsType(std::string_view fsType);
AttrStore AttrStoreAt(const std::string& posixPath);

struct FileInfo {
  bool isDirectory = false;
  std::uint64_t size = 0;  // 0 for folders, devices, FIFOs, sockets and broken links
  FILETIME creation, lastAccess, lastWrite;
  timespec lastWriteSpec{};
  std::uint32_t attr = 0;
  unsigned mode = 0;  // st_mode of the entry (of the link itself when broken)
};

// Reads the entry `name` of the open folder dirFd (whose path is dirPath, ending in '/').
// A link counts as what it points to; a broken link as an empty file with the link's times.
bool ReadEntryInfo(int dirFd, const std::string& dirPath, const char* name, AttrStore store, FileInfo& out);

// Reads the entry at an absolute POSIX path.
bool ReadFileInfo(const std::string& posixPath, FileInfo& out);

// The attribute bits of a DOS path; 0xFFFFFFFF when it cannot be read.
std::uint32_t GetFileAttributes(std::string_view dosPath);

// Sets the attribute bits of a DOS path (read-only, hidden, system, archive; the folder bit
// is never written; other stored bits are kept). All or nothing.
bool SetFileAttributes(std::string_view dosPath, std::uint32_t attr);

// Which time stamp SetFileTimeOf sets.
enum FileTimeSelector : int { kCreationTime = 1, kLastAccessTime = 2, kLastWriteTime = 4 };

// Sets one time stamp of a DOS path and leaves the others. Fails, changing nothing, for a
// missing entry, a file whose read-only attribute is set (also for root), an unknown
// selector, and when the kernel or the file system refuses.
bool SetFileTimeOf(std::string_view dosPath, int selector, const FILETIME& time);

}  // namespace vastrel::platform
