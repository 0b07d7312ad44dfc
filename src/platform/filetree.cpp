#include "platform/filetree.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/uniquefd.h"

namespace vastrel::platform {
namespace {

// The parent folder and the name of a POSIX path ("/a/b" -> "/a", "b"; "/a" -> "/", "a").
std::pair<std::string, std::string> SplitParent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

// Whether the entry `name` of dirFd, with status st, is the root of a mount: the kernel's
// mark when it gives one, else a device that differs from its folder's.
bool IsMountRootAt(int dirFd, const char* name, const struct stat& st, dev_t folderDev) {
  struct statx sx {};
  if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &sx) == 0 &&
      (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return st.st_dev != folderDev;
}

std::size_t CountAt(int dirFd, const char* name) {
  struct stat st {};
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  std::size_t count = 1;
  if (!S_ISDIR(st.st_mode)) return count;
  const UniqueFd folder(OpenFolderAt(dirFd, name));
  if (!folder) return count;
  for (const std::string& child : ReadFolderNames(folder.get())) count += CountAt(folder.get(), child.c_str());
  return count;
}

class Remover {
 public:
  explicit Remover(const std::function<bool(const std::string&)>& step) : step_(step) {}

  // Removes `name` of dirFd (a folder on device folderDev); false once the walk must stop.
  bool Remove(int dirFd, dev_t folderDev, const std::string& name, const std::string& relative) {
    if (step_ && !step_(relative)) {
      result_.stopped = true;
      return false;
    }
    struct stat st {};
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Fail(errno, relative);
    if (!S_ISDIR(st.st_mode)) {
      if (unlinkat(dirFd, name.c_str(), 0) != 0) Fail(errno, relative);
      return true;
    }
    if (IsMountRootAt(dirFd, name.c_str(), st, folderDev)) return Fail(EBUSY, relative);
    UniqueFd folder(OpenFolderAt(dirFd, name.c_str()));
    if (!folder) return Fail(errno, relative);
    struct stat opened {};
    // The folder opened must be the one examined, not one put in its place meanwhile.
    if (fstat(folder.get(), &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)
      return Fail(EAGAIN, relative);
    for (const std::string& child : ReadFolderNames(folder.get()))
      if (!Remove(folder.get(), st.st_dev, child, relative + "/" + child)) return false;
    if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) Fail(errno, relative);
    return true;
  }

  bool Fail(int error, const std::string& relative) {
    if (result_.error == 0) {
      result_.error = error;
      result_.failed = relative;
    }
    return true;
  }

  RemoveTreeResult result() const { return result_; }

 private:
  const std::function<bool(const std::string&)>& step_;
  RemoveTreeResult result_;
};

}  // namespace

int OpenFolderAt(int dirFd, const char* name) {
  return openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::vector<std::string> ReadFolderNames(int folderFd) {
  std::vector<std::string> names;
  UniqueFd own(openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));  // a stream of its own, from the start
  UniqueDir dir(own ? fdopendir(own.get()) : nullptr);
  if (!dir) return names;
  own.Release();  // the stream owns it now
  while (const dirent* e = readdir(dir.get())) {
    const std::string_view n = e->d_name;
    if (n != "." && n != "..") names.emplace_back(n);
  }
  return names;
}

std::size_t CountTree(const std::string& posixPath) { return CountAt(AT_FDCWD, posixPath.c_str()); }

bool IsMountRoot(const std::string& posixPath) {
  const auto [parent, name] = SplitParent(posixPath);
  if (name.empty()) return true;  // "/"
  UniqueFd folder(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {}, folderSt {};
  if (!folder || fstat(folder.get(), &folderSt) != 0 || fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  return S_ISDIR(st.st_mode) && IsMountRootAt(folder.get(), name.c_str(), st, folderSt.st_dev);
}

RemoveTreeResult RemoveTree(const std::string& posixPath, const std::function<bool(const std::string&)>& step) {
  Remover remover(step);
  const auto [parent, name] = SplitParent(posixPath);
  UniqueFd folder(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (name.empty()) {
    remover.Fail(EBUSY, posixPath);
  } else if (!folder || fstat(folder.get(), &st) != 0) {
    remover.Fail(errno, name);
  } else {
    remover.Remove(folder.get(), st.st_dev, name, name);
  }
  return remover.result();
}

}  // namespace vastrel::platform
