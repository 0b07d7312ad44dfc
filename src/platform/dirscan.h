// Reading one folder's entries for the tree searches: names and what each entry is, in
// the order the file system gives them, without reading more than the searches need.
// "." and ".." are left out, and so are names that hold a backslash (no DOS form). A link
// is reported as what it points to, with `link` set, so that a walk never descends into it.
#pragma once

#include <dirent.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vastrel::platform {

// An open regular file, read by position; closed with its owner.
class RegularFile {
 public:
  explicit RegularFile(int fd = -1) : fd_(fd) {}
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RegularFile& operator=(RegularFile&&) = delete;
  RegularFile(const RegularFile&) = delete;
  bool ok() const { return fd_ >= 0; }
  // Reads up to size bytes at offset (pread); the count read, 0 at the end, -1 on error.
  long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;

 private:
  int fd_;
};

struct DirEntry {
  std::string name;
  bool folder = false;   // a folder, or a link to one
  bool regular = false;  // a regular file, or a link to one
  bool link = false;
};

class DirectoryScan {
 public:
  explicit DirectoryScan(const std::string& posixFolder);
  bool ok() const { return dir_ != nullptr; }

  // The next entry; false at the end.
  bool Next(DirEntry& entry);
  // Size and last write time of an entry of this folder (links followed); false when it
  // cannot be read.
  bool Stat(const std::string& name, std::uint64_t& size, timespec& lastWrite) const;
  // Opens an entry of this folder for reading; not ok() unless it is a regular file.
  RegularFile OpenRegular(const std::string& name) const;

 private:
  struct Closer {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, Closer> dir_;
};

}  // namespace vastrel::platform
