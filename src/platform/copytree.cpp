/*
 * Copies one entry and everything below it through folder descriptors; every name is taken
 * relative to an open folder and no link is followed. Copy examines the source and the target
 * name, then hands off to CopyFolder, CopyFile or CopyLink, and CopyFolder calls Copy again for
 * each child. Files and links are built under a temporary name owned by a TempEntry and moved into
 * place by Commit; the TempEntry removes the temporary name on any early return. Each failure is
 * passed to the failed callback and the copy goes on; only the step callback can stop it.
 */
#include "platform/copytree.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <vector>

#include "platform/filetree.h"
#include "platform/safeio.h"
#include "platform/shellentry.h"
#include "platform/uniquefd.h"

namespace vastrel::platform {
namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string TempName() {
  // A process id of 4321 and a third call give .vastrel-copy-4321-3.tmp. The O_EXCL retry loops
  // below still handle a name that already exists.
  return ".vastrel-copy-" + std::to_string(getpid()) + "-" + std::to_string(++g_tempCounter) + ".tmp";
}

// A temporary entry of a folder, removed unless it was handed on.
class TempEntry {
 public:
  explicit TempEntry(int dirFd) : dir_(dirFd) {}
  ~TempEntry() {
    // Nothing is removed once Release has cleared the name, so a committed entry survives.
    if (!name_.empty()) unlinkat(dir_, name_.c_str(), 0);
  }
  TempEntry(const TempEntry&) = delete;
  TempEntry& operator=(const TempEntry&) = delete;

  void Set(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }
  void Release() { name_.clear(); }

 private:
  int dir_;
  std::string name_;
};

// Copies the rest of `from` to `to`: in the kernel where it can, else through a buffer.
bool CopyData(int from, int to) {
  for (;;) {
    // Null offsets make both descriptors' file positions advance, so the buffered loop below
    // continues from wherever the kernel copy stopped.
    const ssize_t n = copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // These errors mean the kernel cannot copy between this pair of files. Any other error fails
    // the copy.
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) break;
    return false;
  }
  std::vector<char> buffer(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = read(from, buffer.data(), buffer.size());
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
  }
}

class Copier {
 public:
  explicit Copier(const CopyCallbacks& callbacks) : callbacks_(callbacks) {}

  // False once the copy must stop.
  bool Copy(int srcDir, const std::string& name, int dstDir, const std::string& target, bool replace,
            const std::string& relative) {
    if (callbacks_.step && !callbacks_.step(relative)) return false;
    struct stat st {}, existing {};
    if (fstatat(srcDir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Fail(relative, ErrorText(errno));
    const bool exists = fstatat(dstDir, target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !replace) return Fail(relative, ErrorText(EEXIST));
    // The same device and inode mean the source and the target are one entry.
    if (exists && existing.st_dev == st.st_dev && existing.st_ino == st.st_ino)
      return Fail(relative, "it would be copied onto itself");
    if (S_ISDIR(st.st_mode)) {
      if (exists && !S_ISDIR(existing.st_mode)) return Fail(relative, "a file of that name is in the target folder");
      return CopyFolder(srcDir, name, st, dstDir, target, exists, relative);
    }
    if (exists && S_ISDIR(existing.st_mode)) return Fail(relative, "a folder of that name is in the target folder");
    if (S_ISREG(st.st_mode)) return CopyFile(srcDir, name, st, dstDir, target, exists, relative);
    if (S_ISLNK(st.st_mode)) return CopyLink(srcDir, name, st, dstDir, target, exists, relative);
    return Fail(relative, "it is not a file, folder or link");
  }

 private:
  bool Fail(const std::string& relative, const std::string& why) {
    if (callbacks_.failed) callbacks_.failed(relative, why);
    return true;  // the others go on
  }

  bool CopyFolder(int srcDir, const std::string& name, const struct stat& st, int dstDir, const std::string& target,
                  bool exists, const std::string& relative) {
    const UniqueFd source(OpenFolderAt(srcDir, name.c_str()));
    if (!source) return Fail(relative, ErrorText(errno));
    // A new folder is made with mode 0700, and it gets the source's permission bits only after its
    // content is in.
    if (!exists && mkdirat(dstDir, target.c_str(), 0700) != 0) return Fail(relative, ErrorText(errno));
    const UniqueFd copy(OpenFolderAt(dstDir, target.c_str()));
    if (!copy) return Fail(relative, ErrorText(errno));
    bool going = true;
    for (const std::string& child : ReadFolderNames(source.get()))
      if (!(going = Copy(source.get(), child, copy.get(), child, true, relative + "/" + child))) break;
    // Permission bits and the last write time are set only on a new folder, and only after its
    // children, because creating them would change the folder's time.
    if (!exists) {
      const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
      if (fchmod(copy.get(), st.st_mode & 0777) != 0 || futimens(copy.get(), times) != 0)
        Fail(relative, ErrorText(errno));
    }
    return going;
  }

  bool CopyFile(int srcDir, const std::string& name, const struct stat& st, int dstDir, const std::string& target,
                bool exists, const std::string& relative) {
    const UniqueFd in(openat(srcDir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!in || fstat(in.get(), &opened) != 0) return Fail(relative, ErrorText(errno));
    // The opened file must be the one examined by fstatat; a different inode means the name was
    // replaced in between.
    if (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) return Fail(relative, "it changed while being copied");
    TempEntry temp(dstDir);
    UniqueFd out;
    while (!out) {
      std::string tempName = TempName();
      // O_EXCL makes creation fail rather than reuse an existing name, and on EEXIST the loop
      // tries the next name.
      out.Reset(openat(dstDir, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (out) temp.Set(std::move(tempName));
      else if (errno != EEXIST) return Fail(relative, ErrorText(errno));
    }
    const timespec times[2] = {{0, UTIME_OMIT}, opened.st_mtim};
    // Only a file that replaces an existing one is flushed before the rename. A failing close also
    // counts as a failure.
    if (!CopyData(in.get(), out.get()) || fchmod(out.get(), opened.st_mode & 0777) != 0 ||
        futimens(out.get(), times) != 0 || (exists && fsync(out.get()) != 0) || !out.Close())
      return Fail(relative, ErrorText(errno));
    return Commit(temp, dstDir, target, exists, relative);
  }

  bool CopyLink(int srcDir, const std::string& name, const struct stat& st, int dstDir, const std::string& target,
                bool exists, const std::string& relative) {
    // A link's st_size is the length of its target. The buffer is one byte longer, so a result
    // that fills it means the target grew; 255 is used when the size is zero.
    std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = readlinkat(srcDir, name.c_str(), text.data(), text.size());
      if (n < 0) return Fail(relative, ErrorText(errno));
      if (static_cast<std::size_t>(n) < text.size()) {
        text.resize(static_cast<std::size_t>(n));
        break;
      }
      text.resize(text.size() * 2);  // it grew meanwhile
    }
    TempEntry temp(dstDir);
    while (temp.name().empty()) {
      std::string tempName = TempName();
      if (symlinkat(text.c_str(), dstDir, tempName.c_str()) == 0) temp.Set(std::move(tempName));
      else if (errno != EEXIST) return Fail(relative, ErrorText(errno));
    }
    const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    // The time is set on the link itself, not on its target.
    if (utimensat(dstDir, temp.name().c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return Fail(relative, ErrorText(errno));
    return Commit(temp, dstDir, target, exists, relative);
  }

  // Gives the complete temporary entry its name: replacing what is there only when that
  // was meant.
  bool Commit(TempEntry& temp, int dstDir, const std::string& target, bool replace, const std::string& relative) {
    // With replace, renameat overwrites the target. Without it, RenameNoReplace gives an error
    // code when the name is already taken.
    const int rc = replace ? (renameat(dstDir, temp.name().c_str(), dstDir, target.c_str()) == 0 ? 0 : errno)
                           : RenameNoReplace(dstDir, temp.name().c_str(), dstDir, target.c_str());
    if (rc != 0) return Fail(relative, ErrorText(rc));
    // The temporary name is now the target's name, so the TempEntry must not remove it.
    temp.Release();
    return true;
  }

  const CopyCallbacks& callbacks_;
};

}  // namespace

bool CopyTree(int srcDir, const std::string& name, int dstDir, const std::string& targetName, bool replace,
              const CopyCallbacks& callbacks) {
  // The entry's own name starts the relative path passed to the callbacks.
  return Copier(callbacks).Copy(srcDir, name, dstDir, targetName, replace, name);
}

}  // namespace vastrel::platform
