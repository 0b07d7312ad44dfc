/*
 * Renames an entry inside its folder. Both DOS paths are expanded and checked to share a folder,
 * the new name is validated, and both are mapped to POSIX paths. Each failure is reported through
 * the dialogs in force and returned as an errno value.
 */
#include "platform/shellops.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/shelldialogs.h"

namespace vastrel::platform {
namespace {

std::string NameOf(const std::string& dosPath) {
  const std::size_t sep = LastSeparator(dosPath);
  return sep == std::string::npos ? dosPath : dosPath.substr(sep + 1);
}

std::string FolderOf(const std::string& dosPath) {
  const std::size_t sep = LastSeparator(dosPath);
  // The folder keeps its separator: "C:\x\a" gives "C:\x\".
  return sep == std::string::npos ? std::string() : dosPath.substr(0, sep + 1);
}

// "/" is the POSIX separator, so a name holding it would point into another folder. "." and ".."
// name folders, not a new entry.
bool IsValidName(const std::string& name) { return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos; }

int Report(int error, const std::string& text) {
  CurrentShellDialogs().Error(text);
  return error;
}

}  // namespace

int ShellRename(const std::string& from, const std::string& to) {
  const std::string fromFull = ExpandFileName(from);
  const std::string toFull = ExpandFileName(to);
  const std::string oldName = NameOf(fromFull);
  const std::string newName = NameOf(toFull);
  // The folder check refuses moves, such as "C:\x\a" to "C:\y\b".
  if (!IsValidName(newName) || FolderOf(fromFull) != FolderOf(toFull))
    return Report(EINVAL, "\"" + NameOf(to) + "\" is not a valid new name for \"" + oldName + "\".");
  const auto src = DosToPosix(fromFull);
  const auto dst = DosToPosix(toFull);
  if (!src || !dst) return Report(ENOENT, "Cannot rename \"" + oldName + "\": the drive does not exist.");

  int rc = -1;
  struct stat existing {}, source {};
  // lstat counts a link at the target as taken, even a dangling one.
  if (lstat(dst->c_str(), &existing) == 0) {
    // Only the entry itself may stand there: a change of letter case on a file system that
    // ignores case.
    if (lstat(src->c_str(), &source) == 0 && source.st_dev == existing.st_dev && source.st_ino == existing.st_ino)
      rc = rename(src->c_str(), dst->c_str());
    else
      errno = EEXIST;
  } else {
    // RENAME_NOREPLACE turns an entry that appeared after the lstat above into EEXIST.
    rc = renameat2(AT_FDCWD, src->c_str(), AT_FDCWD, dst->c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) rc = rename(src->c_str(), dst->c_str());  // no such flag here
  }
  if (rc == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return Report(error, "Cannot rename \"" + oldName + "\": \"" + newName + "\" already exists.");
  return Report(error, "Cannot rename \"" + oldName + "\" to \"" + newName + "\": " + std::strerror(error) + ".");
}

}  // namespace vastrel::platform
