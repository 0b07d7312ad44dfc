// Owners of open file descriptors and directory streams.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <memory>

namespace vastrel::platform {

// Owns one open file descriptor (-1 for none) and closes it.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Close(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    Close();
    fd_ = fd;
  }
  // Hands the descriptor on; this owner holds none afterwards.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; false when close reports a failure (data that did not reach the file).
  bool Close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
// Owns a directory stream (and with it the descriptor it was opened on).
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

}  // namespace vastrel::platform
