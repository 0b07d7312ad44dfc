/*
 * Moves entries into a freedesktop trash. MoveToTrash uses the home trash when the entry is on the
 * home trash's device, and otherwise a per-user trash at the top folder of the entry's mount.
 * MoveIntoTrash claims a name by creating the .trashinfo record exclusively, writes it, and then
 * renames the entry into files under that name. When the rename fails the record is removed again.
 */
#include "platform/trash.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/codepage.h"
#include "platform/mountinfo.h"
#include "platform/safeio.h"
#include "platform/uniquefd.h"

namespace vastrel::platform {
namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";

std::string Join(const std::string& folder, const std::string& name) {
  // Root needs no extra slash: ("/", "a") gives "/a", ("/x", "a") gives "/x/a".
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/x/a" gives "/x", "/a" gives "/", "a" gives ".". These are the stop values DeviceOfNearest
  // checks.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes a folder and the missing folders above it with mode 0700; links are followed (the
// home is the user's own). False when it cannot be made or is no folder.
bool MakeFolders(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // The recursion stops at "/" and makes folders from the top down. EEXIST from mkdir covers
    // another process making the folder in between, and the stat afterwards checks what is there.
    if (errno != ENOENT || path == "/" || !MakeFolders(ParentOf(path))) return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (stat(path.c_str(), &st) != 0) return false;
  }
  if (S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

// Makes a folder (0700) unless there; it must be a real folder (not a link) owned by uid.
bool MakeOwnFolder(const std::string& path, uid_t uid) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat makes a link standing in place of the folder fail. The uid check refuses a folder
  // another user made in a shared top folder.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

bool MakeTrashFolders(const std::string& trash, uid_t uid) {
  return MakeOwnFolder(trash, uid) && MakeOwnFolder(trash + "/info", uid) && MakeOwnFolder(trash + "/files", uid);
}

// The device of a path's nearest existing folder (itself or above); nothing when none.
std::optional<dev_t> DeviceOfNearest(std::string path) {
  for (;;) {
    struct stat st {};
    // The home trash may not exist yet, so the device of the nearest existing folder above it
    // stands in for it.
    if (stat(path.c_str(), &st) == 0) return st.st_dev;
    if (path == "/" || path == ".") return std::nullopt;
    path = ParentOf(path);
  }
}

std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The top folder of the mount holding a real path, when it is on device dev.
std::optional<std::string> MountTopOf(const std::string& realPath, dev_t dev) {
  std::optional<std::string> best;
  for (MountEntry& m : ParseMountInfo(ReadWholeFile("/proc/self/mountinfo")))
    if (IsPathUnder(realPath, m.mountPoint) && (!best || m.mountPoint.size() > best->size())) best = std::move(m.mountPoint);
  struct stat st {};
  // A mount point that stats to another device than the entry's is not the entry's mount, so
  // nothing is returned.
  if (!best || stat(best->c_str(), &st) != 0 || st.st_dev != dev) return std::nullopt;
  return best;
}

// A name shortened so that name + ".NNNNNNN.trashinfo" fits a file system's name, cut at a
// character boundary of the system code page.
std::string FittingName(const std::string& name) {
  // Leaves room for ".trashinfo" and eight more bytes, a dot and up to seven digits of the
  // counter. With NAME_MAX 255 the limit is 237.
  const std::size_t limit = NAME_MAX - kInfoSuffix.size() - 8;
  if (name.size() <= limit) return name;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < limit;) {
    // A lead byte of a double-byte code page takes its trail byte with it, so a pair is never
    // split at the limit.
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
    cut = i;
  }
  if (SystemCodePage() == kCodePageUtf8)
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // inside a character
  return name.substr(0, cut);
}

// Whether a trash folder is the entry at a real path or lies below it.
bool TrashLiesIn(const std::string& trash, const std::string& realPath) {
  // The trash path is resolved first, so a trash reached through links is still found inside the
  // entry.
  const std::unique_ptr<char, decltype(&free)> real(realpath(trash.c_str(), nullptr), &free);
  return real && IsPathUnder(real.get(), realPath);
}

}  // namespace

// Letters, digits, "-._~" and "/" stay as they are. Every other byte becomes %XX in upper-case
// hex: "a b" gives "a%20b", and each byte of a multi-byte character is escaped on its own.
std::string EncodeTrashPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
        std::string_view("-._~/").find(c) != std::string_view::npos) {
      out += c;
      continue;
    }
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}

std::string TrashDeletionDate(time_t when) {
  tm local {};
  localtime_r(&when, &local);
  char text[32];
  // 19 characters plus the terminator fit in 32, so the string never comes out empty.
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return std::string(text, n);
}

std::string HomeTrashFolder() {
  const char* data = getenv("XDG_DATA_HOME");
  // Only absolute values count; a relative XDG_DATA_HOME or HOME is ignored.
  if (data && data[0] == '/') return Join(data, "Trash");
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return Join(home, ".local/share/Trash");
  return {};
}

std::optional<std::string> TopdirTrashFolder(const std::string& topdir, uid_t uid) {
  const std::string shared = Join(topdir, ".Trash");
  struct stat st {};
  // The shared ".Trash" must be a real folder, not a link, with the sticky bit. Only then is the
  // per-user subfolder named by the uid used.
  if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    const std::string own = shared + "/" + std::to_string(uid);
    if (MakeTrashFolders(own, uid)) return own;
  }
  const std::string own = Join(topdir, ".Trash-" + std::to_string(uid));
  // This fallback is also tried when the shared trash exists but its uid subfolder cannot be made
  // or is not owned by uid.
  if (MakeTrashFolders(own, uid)) return own;
  return std::nullopt;
}

int MoveIntoTrash(const std::string& posixPath, const std::string& trash, const std::string& recordedPath,
                  time_t when, std::string* trashedName) {
  // Both folders are opened once, and every name below is created and renamed relative to these
  // descriptors.
  const UniqueFd info(open((trash + "/info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const UniqueFd files(open((trash + "/files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!info || !files) return errno;
  const std::string text =
      "[Trash Info]\nPath=" + EncodeTrashPath(recordedPath) + "\nDeletionDate=" + TrashDeletionDate(when) + "\n";
  const std::string base = FittingName(NameOf(posixPath));
  // A name that shortens to nothing, or to "." or "..", cannot be a file in files.
  if (base.empty() || base == "." || base == "..") return EINVAL;

  // Tries "a", then "a.2", "a.3", and so on, up to 99999.
  for (int n = 1; n < 100000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const std::string infoName = name + std::string(kInfoSuffix);
    // O_EXCL claims the name atomically against other trashers. O_NOFOLLOW refuses a link already
    // standing under that name.
    UniqueFd fd(openat(info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // The record is written and closed before the entry moves, so the entry arrives in files with
    // its record already in info.
    if (!WriteAll(fd.get(), text) || !fd.Close()) {
      const int error = errno;
      unlinkat(info.get(), infoName.c_str(), 0);
      return error;
    }
    // RenameNoReplace keeps a same-named entry in files from being overwritten. An entry on
    // another mount makes it fail with EXDEV.
    const int rc = RenameNoReplace(AT_FDCWD, posixPath.c_str(), files.get(), name.c_str());
    if (rc == 0) {
      if (trashedName) *trashedName = name;
      return 0;
    }
    unlinkat(info.get(), infoName.c_str(), 0);
    if (rc != EEXIST) return rc;  // else an entry without its info file holds the name: the next one
  }
  return EEXIST;
}

TrashResult MoveToTrash(const std::string& posixPath) {
  struct stat st {};
  // lstat means a link is trashed itself, and st_dev is the device of the link, not of its target.
  if (lstat(posixPath.c_str(), &st) != 0) return {errno, std::strerror(errno)};
  // Only the parent is resolved and the name is kept, so the recorded path names the link itself
  // rather than what it points to.
  const std::unique_ptr<char, decltype(&free)> parent(realpath(ParentOf(posixPath).c_str(), nullptr), &free);
  if (!parent) return {errno, std::strerror(errno)};
  const std::string recorded = Join(parent.get(), NameOf(posixPath));
  const time_t now = time(nullptr);

  const std::string home = HomeTrashFolder();
  if (!home.empty() && DeviceOfNearest(home) == st.st_dev) {
    if (!MakeFolders(home + "/info") || !MakeFolders(home + "/files")) {
      const int error = errno;
      return {error, "the trash folder cannot be made (" + std::string(std::strerror(error)) + ")"};
    }
    // Refuses to trash a folder that holds the trash, such as the home folder itself.
    if (TrashLiesIn(home, recorded)) return {EINVAL, "the trash lies inside it"};
    const int rc = MoveIntoTrash(posixPath, home, recorded, now);
    if (rc == 0) return {};
    // Any failure other than EXDEV is final, since the mount's trash would meet the same problem.
    if (rc != EXDEV) return {rc, std::strerror(rc)};
    // the same device, yet another mount: the mount's own trash below
  }
  if (const auto top = MountTopOf(recorded, st.st_dev)) {
    if (const auto trash = TopdirTrashFolder(*top, getuid())) {
      if (TrashLiesIn(*trash, recorded)) return {EINVAL, "the trash lies inside it"};
      // A top-folder trash records the path relative to the top: top "/mnt/usb" and "/mnt/usb/d/a"
      // give "d/a". For top "/" only the leading slash goes.
      const std::string relative = recorded.substr(*top == "/" ? 1 : top->size() + 1);
      const int rc = MoveIntoTrash(posixPath, *trash, relative, now);
      if (rc == 0) return {};
      return {rc, std::strerror(rc)};
    }
  }
  // Reached when no trash applies: the entry is not on the home trash's device, and neither its
  // mount's top folder nor a trash there could be used.
  return {EXDEV, "its drive has no trash"};
}

}  // namespace vastrel::platform
