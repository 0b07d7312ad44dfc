/*
 * Wraps a POSIX directory stream. DirectoryScan reads entries one at a time and classifies them,
 * while Stat and OpenRegular resolve names relative to the same open folder through its
 * descriptor. When the folder cannot be opened, the scan stays empty and every call fails.
 * RegularFile owns the descriptor that OpenRegular returns and reads it by position.
 */
#include "platform/dirscan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/codepage.h"

namespace vastrel::platform {

DirectoryScan::DirectoryScan(const std::string& posixFolder) : dir_(opendir(posixFolder.c_str())) {}

bool DirectoryScan::Next(DirEntry& entry) {
  if (!dir_) return false;
  while (const dirent* e = readdir(dir_.get())) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || HasSeparator(name)) continue;
    entry.name = name;
    unsigned char type = e->d_type;
    entry.link = type == DT_LNK;
    // Some file systems leave d_type unknown; the type is then read without following a link, so a
    // link is still recognised.
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(dirfd(dir_.get()), name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      entry.link = type == DT_LNK;
    }
    if (type == DT_LNK) {  // what the link points to; a broken link is neither
      struct stat st {};
      // Flags 0 follow the link; a broken link fails here and is left as neither folder nor
      // regular.
      const bool found = fstatat(dirfd(dir_.get()), name, &st, 0) == 0;
      type = found && S_ISDIR(st.st_mode) ? DT_DIR : found && S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    // FIFOs, sockets and devices end up neither a folder nor a regular file.
    entry.folder = type == DT_DIR;
    entry.regular = type == DT_REG;
    return true;
  }
  return false;
}

bool DirectoryScan::Stat(const std::string& name, std::uint64_t& size, timespec& lastWrite) const {
  struct stat st {};
  if (!dir_ || fstatat(dirfd(dir_.get()), name.c_str(), &st, 0) != 0) return false;
  // A non-regular entry reports size 0.
  size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  lastWrite = st.st_mtim;
  return true;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) close(fd_);
}

long RegularFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
  // pread does not move a shared file offset, so reading stays const.
  return pread(fd_, buffer, size, static_cast<off_t>(offset));
}

RegularFile DirectoryScan::OpenRegular(const std::string& name) const {
  if (!dir_) return RegularFile();
  // Non-blocking, so that a FIFO put in place of the file cannot hold the search.
  const int fd = openat(dirfd(dir_.get()), name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // Wrapping the descriptor first means it is closed when a check below fails and an empty
  // RegularFile is returned instead.
  RegularFile file(fd);
  struct stat st {};
  // fstat checks the object that was actually opened, not the name as it was listed.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return RegularFile();
  return file;
}

}  // namespace vastrel::platform
