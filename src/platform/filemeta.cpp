/*
 * Reads and writes the DOS view of a file: size, three time stamps and attribute bits. ReadInfoAt
 * builds each FileInfo from statx plus the stored attribute and creation-time values, and NamesOf
 * picks their extended-attribute names for the file system's AttrStore; the public readers go
 * through it. The setters first read the entry with ReadFileInfo. They then write the stored
 * values, and for read-only under user.DOSATTRIB also the mode, lifting owner write for the moment
 * where a user.DOSATTRIB write needs it.
 */
#include "platform/filemeta.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <optional>

#include "platform/dosattrib.h"
#include "platform/drives.h"
#include "platform/paths.h"

namespace vastrel::platform {
namespace {

constexpr const char* kDosAttribName = "user.DOSATTRIB";
// These are the bits a caller may set; the volume and folder bits are derived, never taken from
// input.
constexpr std::uint32_t kSettable = faReadOnly | faHidden | faSysFile | faArchive;

struct StoreNames {
  const char* attrib;
  const char* creation;
};

StoreNames NamesOf(AttrStore store) {
  switch (store) {
    case AttrStore::Ntfs: return {"system.ntfs_attrib", "system.ntfs_crtime"};
    case AttrStore::Cifs: return {"user.cifs.dosattrib", "user.cifs.creationtime"};
    case AttrStore::DosAttrib: break;
  }
  // user.DOSATTRIB holds the attribute and the create time in one blob, so both names are the
  // same.
  return {kDosAttribName, kDosAttribName};
}

// Tries a 256-byte buffer first. On ERANGE it asks for the size and reads again, and a value that
// changes between the calls makes it give nothing.
std::optional<std::string> GetXattr(const std::string& path, const char* name) {
  char buf[256];
  ssize_t n = getxattr(path.c_str(), name, buf, sizeof buf);
  if (n >= 0) return std::string(buf, static_cast<std::size_t>(n));
  if (errno != ERANGE) return std::nullopt;
  n = getxattr(path.c_str(), name, nullptr, 0);
  if (n < 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(n), '\0');
  n = getxattr(path.c_str(), name, value.data(), value.size());
  if (n < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(n));
  return value;
}

std::optional<std::uint64_t> LittleEndian(const std::optional<std::string>& v, std::size_t bytes) {
  if (!v || v->size() != bytes) return std::nullopt;
  std::uint64_t x = 0;
  // Bytes are taken from the last to the first, so the bytes 01 02 00 00 with bytes 4 give 0x0201;
  // a value of any other length gives nothing.
  for (std::size_t i = bytes; i-- > 0;) x = x << 8 | static_cast<unsigned char>((*v)[i]);
  return x;
}

std::string ToLittleEndian(std::uint64_t x, std::size_t bytes) {
  std::string s;
  for (std::size_t i = 0; i < bytes; ++i) s.push_back(static_cast<char>(x >> (8 * i) & 0xFF));
  return s;
}

FILETIME FromStatx(const statx_timestamp& t) {
  return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

// The stored attribute value of an entry that has none yet.
std::uint32_t DefaultStoredAttr(bool isDir, unsigned mode) {
  // A folder starts as faDirectory and a file as faArchive; either is read-only when the owner
  // lacks write permission.
  return (isDir ? faDirectory : faArchive) | ((mode & S_IWUSR) ? 0 : faReadOnly);
}

bool ReadInfoAt(int dirFd, const char* at, const std::string& fullPath, std::string_view name, AttrStore store,
                FileInfo& out) {
  struct statx stx {};
  const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
  bool broken = false;
  // A failed follow with ENOENT or ELOOP means a dangling or looping link. The link itself is read
  // instead and marked broken, so no stored values are looked up.
  if (statx(dirFd, at, AT_STATX_SYNC_AS_STAT, mask, &stx) != 0) {
    if (errno != ENOENT && errno != ELOOP) return false;
    if (statx(dirFd, at, AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, mask, &stx) != 0) return false;
    broken = true;
  }
  FileInfo info;
  info.mode = stx.stx_mode;
  info.isDirectory = !broken && S_ISDIR(stx.stx_mode);
  info.size = !broken && S_ISREG(stx.stx_mode) ? stx.stx_size : 0;
  info.lastAccess = FromStatx(stx.stx_atime);
  info.lastWrite = FromStatx(stx.stx_mtime);
  info.lastWriteSpec = timespec{static_cast<time_t>(stx.stx_mtime.tv_sec), static_cast<long>(stx.stx_mtime.tv_nsec)};

  std::optional<std::uint32_t> stored;
  std::optional<std::uint64_t> created;
  if (!broken) {
    const StoreNames names = NamesOf(store);
    if (store == AttrStore::DosAttrib) {
      if (const auto blob = GetXattr(fullPath, kDosAttribName)) {
        if (const auto dos = DecodeDosAttrib(*blob)) {
          stored = dos->attrib;
          created = dos->createTime;
        }
      }
    } else {
      if (const auto v = LittleEndian(GetXattr(fullPath, names.attrib), 4)) stored = static_cast<std::uint32_t>(*v);
      // A stored creation time of 0 counts as none.
      if (const auto v = LittleEndian(GetXattr(fullPath, names.creation), 8); v && *v != 0) created = *v;
    }
  }

  std::uint32_t attr = info.isDirectory ? faDirectory : 0;
  if (stored) {
    // Volume and folder bits never come from the store; under user.DOSATTRIB, read-only comes from
    // the mode alone, not from the stored bit.
    attr |= *stored & ~(faVolumeID | faDirectory | (store == AttrStore::DosAttrib ? faReadOnly : 0));
    if (store == AttrStore::DosAttrib && !(stx.stx_mode & S_IWUSR)) attr |= faReadOnly;
  } else {
    attr |= DefaultStoredAttr(info.isDirectory, stx.stx_mode) & ~faDirectory;
  }
  // A leading dot hides the entry, but "." and ".." never count.
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
  info.attr = attr;

  if (created) {
    info.creation = FileTimeFromTicks(*created);
  } else if (stx.stx_mask & STATX_BTIME) {
    info.creation = FromStatx(stx.stx_btime);
  } else {
    const FILETIME ctime = FromStatx(stx.stx_ctime);
    // Without a stored or birth time, the earlier of ctime and mtime stands in.
    info.creation = Ticks(ctime) < Ticks(info.lastWrite) ? ctime : info.lastWrite;
  }
  out = info;
  return true;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Writes an extended attribute, giving the owner write permission for the moment when the
// entry lacks it. Leaves the mode as it was.
bool SetXattrAsOwner(const std::string& path, unsigned mode, const char* name, const std::string& value) {
  const mode_t perms = mode & 07777;
  // The write bit is added only when it is missing, and the old permission bits are restored
  // whatever setxattr returns.
  const bool lift = !(perms & S_IWUSR);
  if (lift && chmod(path.c_str(), perms | S_IWUSR) != 0) return false;
  const bool ok = setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
  if (lift) chmod(path.c_str(), perms);
  return ok;
}

std::optional<std::string> PosixOf(std::string_view dosPath) { return DosToPosix(ExpandFileName(dosPath)); }

bool SetCreationTime(const std::string& path, const FileInfo& info, AttrStore store, const FILETIME& time) {
  const StoreNames names = NamesOf(store);
  if (store != AttrStore::DosAttrib)
    return setxattr(path.c_str(), names.creation, ToLittleEndian(Ticks(time), 8).data(), 8, 0) == 0;
  const auto old = GetXattr(path, kDosAttribName);
  const auto decoded = old ? DecodeDosAttrib(*old) : std::nullopt;
  // Keeps the stored attribute bits, or the defaults when none are stored, since the blob is
  // rewritten whole.
  const std::uint32_t attrib =
      decoded && decoded->attrib ? *decoded->attrib : DefaultStoredAttr(info.isDirectory, info.mode);
  return SetXattrAsOwner(path, info.mode, kDosAttribName, EncodeDosAttrib(attrib, Ticks(time)));
}

}  // namespace

AttrStore AttrStoreForFsType(std::string_view fsType) {
  // Every type not listed here uses user.DOSATTRIB.
  if (fsType == "fuseblk" || fsType == "fuse.ntfs-3g" || fsType == "ntfs" || fsType == "ntfs3") return AttrStore::Ntfs;
  if (fsType == "cifs" || fsType == "smb3") return AttrStore::Cifs;
  return AttrStore::DosAttrib;
}

AttrStore AttrStoreAt(const std::string& posixPath) { return AttrStoreForFsType(FileSystemTypeAt(posixPath)); }

bool ReadEntryInfo(int dirFd, const std::string& dirPath, const char* name, AttrStore store, FileInfo& out) {
  return ReadInfoAt(dirFd, name, dirPath + name, name, store, out);
}

bool ReadFileInfo(const std::string& posixPath, FileInfo& out) {
  return ReadInfoAt(AT_FDCWD, posixPath.c_str(), posixPath, BaseName(posixPath), AttrStoreAt(posixPath), out);
}

std::uint32_t GetFileAttributes(std::string_view dosPath) {
  const auto path = PosixOf(dosPath);
  FileInfo info;
  // All bits set signals failure.
  if (!path || !ReadFileInfo(*path, info)) return 0xFFFF'FFFF;
  return info.attr;
}

bool SetFileAttributes(std::string_view dosPath, std::uint32_t attr) {
  const auto found = PosixOf(dosPath);
  if (!found) return false;
  const std::string& path = *found;
  FileInfo info;
  // Only a broken link still has S_IFLNK in its mode here, and such an entry is refused.
  if (!ReadFileInfo(path, info) || (info.mode & S_IFMT) == S_IFLNK) return false;
  // Keeps the four settable bits and any bit above 0x3F, so 0x31 (folder, archive, read-only)
  // becomes 0x21.
  const std::uint32_t wanted = attr & (kSettable | ~0x3Fu);
  const std::uint32_t dirBit = info.isDirectory ? faDirectory : 0;
  const AttrStore store = AttrStoreAt(path);

  if (store != AttrStore::DosAttrib) {
    const StoreNames names = NamesOf(store);
    const std::uint32_t old = static_cast<std::uint32_t>(
        LittleEndian(GetXattr(path, names.attrib), 4).value_or(DefaultStoredAttr(info.isDirectory, info.mode)));
    // The low six bits become the wanted ones plus the folder bit, and higher stored bits stay:
    // for a file, old 0x120 with wanted 0x01 gives 0x101.
    const std::uint32_t value = (old & ~0x3Fu & ~wanted) | wanted | dirBit;
    return setxattr(path.c_str(), names.attrib, ToLittleEndian(value, 4).data(), 4, 0) == 0;
  }

  const auto oldBlob = GetXattr(path, kDosAttribName);
  const auto old = oldBlob ? DecodeDosAttrib(*oldBlob) : std::nullopt;
  const std::uint32_t kept = old && old->attrib ? *old->attrib & ~0x3Fu : 0;
  // An existing stored create time is kept; otherwise the one ReadFileInfo derived is stored.
  const std::uint64_t created = old && old->createTime ? *old->createTime : Ticks(info.creation);
  const std::string blob = EncodeDosAttrib(kept | wanted | dirBit, created);

  const mode_t oldMode = info.mode & 07777;
  // Setting read-only removes write from all three classes; clearing it adds owner write only.
  const mode_t newMode = (wanted & faReadOnly) ? oldMode & ~mode_t{0222} : oldMode | S_IWUSR;
  // The value goes in first, while the owner may still write; then the mode.
  if (!SetXattrAsOwner(path, oldMode, kDosAttribName, blob)) return false;
  if (newMode != oldMode && chmod(path.c_str(), newMode) != 0) {
    // The mode change failed, so the old blob is written back, or the new one removed, to keep the
    // change all or nothing.
    if (oldBlob)
      SetXattrAsOwner(path, oldMode, kDosAttribName, *oldBlob);
    else
      removexattr(path.c_str(), kDosAttribName);
    return false;
  }
  return true;
}

bool SetFileTimeOf(std::string_view dosPath, int selector, const FILETIME& time) {
  const auto path = PosixOf(dosPath);
  FileInfo info;
  if (!path || !ReadFileInfo(*path, info)) return false;
  // A folder may have its times set even when it is read-only.
  if (!info.isDirectory && (info.attr & faReadOnly)) return false;
  switch (selector) {
    case kLastAccessTime:
    case kLastWriteTime: {
      timespec ts[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
      // utimensat takes access then modification, and UTIME_OMIT leaves the other stamp untouched.
      ts[selector == kLastAccessTime ? 0 : 1] = TimespecFromFileTime(time);
      return utimensat(AT_FDCWD, path->c_str(), ts, 0) == 0;
    }
    case kCreationTime:
      return SetCreationTime(*path, info, AttrStoreAt(*path), time);
    default:
      return false;
  }
}

}  // namespace vastrel::platform
