/*
 * Finds the program's own file and its settings folder, and reads and writes whole files.
 * ProgramFile reads /proc/self/exe unless a ScopedProgramFile has set g_programFile. The settings
 * functions take DOS paths and convert them with DosToPosix. WriteFileAtomically fills and syncs a
 * uniquely named temporary file next to the target and renames it over the target; TempFileGuard
 * deletes the temporary file on every failure path.
 */
#include "platform/programfile.h"

#include "platform/uniquefd.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include <QFile>
#include <QStandardPaths>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace vastrel::platform {
namespace {

// The program file in force, owned by the innermost ScopedProgramFile; null means /proc/self/exe
// is read.
const std::string* g_programFile = nullptr;

// Removes a temporary file unless it was handed on.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  void Release() { path_.clear(); }

 private:
  std::string path_;
};

// $XDG_CONFIG_HOME/vastrel, by Qt's reading of the XDG variables (default ~/.config/vastrel).
std::string UserSettingsFolderPosix() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return config.isEmpty() ? std::string() : QFile::encodeName(config).toStdString() + "/vastrel";
}

// A name for a temporary file next to `base` that no one else is likely to choose.
std::string TempNameFor(const std::string& folder, const std::string& base) {
  static std::atomic<unsigned> counter{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char suffix[64];
  // The process id, the nanoseconds and a per-process counter make clashes unlikely, and the
  // leading dot hides the file: for example ".app.ini.<pid>.<ns>.<n>.tmp".
  std::snprintf(suffix, sizeof suffix, ".%d.%lx.%u.tmp", static_cast<int>(getpid()),
                static_cast<unsigned long>(now.tv_nsec), counter.fetch_add(1));
  return folder + "/." + base + suffix;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string ProgramFile() {
  if (g_programFile != nullptr) return *g_programFile;
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink neither ends the text with a NUL nor reports truncation, so a result that fills the
    // buffer is read again with twice the room.
    if (static_cast<std::size_t>(n) < buffer.size())
      return PosixToDos(std::string_view(buffer.data(), static_cast<std::size_t>(n))).value_or(std::string());
    buffer.resize(buffer.size() * 2);
  }
}

std::string ProgramFolder() {
  const std::string file = ProgramFile();
  const std::size_t sep = LastSeparator(file);
  return sep == std::string::npos ? std::string() : file.substr(0, sep + 1);
}

ScopedProgramFile::ScopedProgramFile(std::string dosPath) : path_(std::move(dosPath)), previous_(g_programFile) {
  // The destructor restores the previous pointer, so nested scopes must end in reverse order.
  g_programFile = &path_;
}

ScopedProgramFile::~ScopedProgramFile() { g_programFile = previous_; }

std::string UserSettingsFolder() {
  const std::string posix = UserSettingsFolderPosix();
  if (posix.empty()) return {};
  return PosixToDos(posix).value_or(std::string());
}

std::string SettingsFolderFor(const std::string& programFolder) {
  const auto posix = DosToPosix(programFolder);
  // access checks the real user's right to write; when the folder has no POSIX form, the user
  // folder is tried.
  if (posix && access(posix->c_str(), W_OK) == 0) return programFolder;
  const std::string user = UserSettingsFolder();
  return user.empty() ? programFolder : user;
}

FileReadResult ReadSettingsFile(const std::string& dosPath, std::string& data) {
  const auto posix = DosToPosix(dosPath);
  if (!posix) return FileReadResult::Missing;
  // O_NONBLOCK: a FIFO at the path must not hang the program; it is refused below.
  UniqueFd fd(open(posix->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return FileReadResult::Failed;
  if (S_ISDIR(st.st_mode)) return FileReadResult::Missing;
  // A FIFO, device or socket, opened without blocking, is refused here before any read.
  if (!S_ISREG(st.st_mode)) return FileReadResult::Failed;
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  // data is replaced only after a full read, so a failure leaves the caller's string as it was.
  data = std::move(out);
  return FileReadResult::Read;
}

bool WriteSettingsFile(const std::string& dosPath, std::string_view data) {
  const auto posix = DosToPosix(dosPath);
  if (!posix) return false;
  const std::string userFolder = UserSettingsFolderPosix();
  const std::size_t slash = posix->rfind('/');
  if (!userFolder.empty() && slash != std::string::npos && posix->substr(0, slash) == userFolder) {
    // The configuration folder and its parents, as private as the rest of ~/.config.
    for (std::size_t p = 1; p <= userFolder.size(); ++p)
      if (p == userFolder.size() || userFolder[p] == '/') mkdir(userFolder.substr(0, p).c_str(), 0700);
  }
  return WriteFileAtomically(*posix, data);
}

bool WriteFileAtomically(const std::string& posixPath, std::string_view data, std::optional<unsigned> mode) {
  const std::size_t slash = posixPath.rfind('/');
  // "name" gives folder ".", "/x" gives "/" and "/a/b" gives "/a"; a path ending in '/' has an
  // empty base and is refused.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : posixPath.substr(0, slash);
  const std::string base = slash == std::string::npos ? posixPath : posixPath.substr(slash + 1);
  if (base.empty()) return false;
  if (!mode) {
    struct stat st {};
    if (stat(posixPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  }

  std::string temp;
  UniqueFd fd;
  for (int attempt = 0; attempt < 16 && !fd; ++attempt) {
    temp = TempNameFor(folder == "/" ? "" : folder, base);
    // O_EXCL and O_NOFOLLOW never reuse or follow an existing name. A clash retries with a new
    // name, up to 16 times; any other error ends the write.
    fd.Reset(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd && errno != EEXIST) return false;
  }
  if (!fd) return false;
  TempFileGuard guard(temp);
  // fchmod is needed because the mode passed to open is reduced by the umask.
  if (mode && fchmod(fd.get(), *mode) != 0) return false;
  // The data reaches the disk before the rename makes the name point at it; a failed Close also
  // fails the write.
  if (!WriteAll(fd.get(), data) || fsync(fd.get()) != 0 || !fd.Close()) return false;
  // On failure the guard deletes the temporary file, and the old file is untouched.
  if (rename(temp.c_str(), posixPath.c_str()) != 0) return false;
  guard.Release();
  // Makes the rename itself durable; the new file is complete either way.
  if (UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) fsync(dir.get());
  return true;
}

}  // namespace vastrel::platform
