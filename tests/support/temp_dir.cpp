/*
 * Implements the test helpers. The fake drive table keeps its entries in a vector. TempDir makes a
 * unique folder with mkdtemp and removes it whole. ScopedTimeZone and ScopedCurrentDir restore the
 * previous TZ or current directory when destroyed. DriveCFixture registers its folder as drive C:.
 * WaitForRecord polls for a recorder's argument file.
 */
#include "support/temp_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <stdexcept>

namespace vastrel::testing {

void FakeDriveTable::Add(char letter, std::string mountPoint, int type, std::int64_t capacity) {
  // Every entry gets the filesystem name "ext4", whatever the mount point.
  entries_.push_back({platform::Drive{letter, std::move(mountPoint), "ext4", type}, capacity});
}

std::vector<platform::Drive> FakeDriveTable::List() const {
  std::vector<platform::Drive> list;
  for (const Entry& e : entries_) list.push_back(e.drive);
  return list;
}

std::int64_t FakeDriveTable::Capacity(const platform::Drive& drive) const {
  // Lookup is by letter alone, so with duplicate letters the first entry wins; an unknown letter
  // gives -1.
  for (const Entry& e : entries_)
    if (e.drive.letter == drive.letter) return e.capacity;
  return -1;
}

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  // TMPDIR is used only when set and non-empty; mkdtemp rewrites the XXXXXX in place in the
  // string's buffer.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vastrel-test-XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // The error_code overloads keep the destructor from throwing when the folder is already gone or
  // an entry cannot be read.
  std::error_code ec;
  // Entries made read-only by a test must become writable before they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    chmod(it->path().c_str(), 0700);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::MakeFile(const std::string& relative, std::uint64_t size) const {
  // O_TRUNC empties an existing file first, so ftruncate then gives exactly `size` zero bytes.
  const int fd = open(Path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + relative);
  const int rc = ftruncate(fd, static_cast<off_t>(size));
  // The descriptor is closed before a sizing failure is thrown.
  close(fd);
  if (rc != 0) throw std::runtime_error("cannot size " + relative);
}

void TempDir::MakeDir(const std::string& relative) const {
  // No parent folders are made, and an existing folder counts as a failure.
  if (mkdir(Path(relative).c_str(), 0755) != 0) throw std::runtime_error("cannot make " + relative);
}

void TempDir::SetTimes(const std::string& relative, timespec access, timespec write) const {
  // utimensat takes the access time first and the modification time second; flag 0 follows a
  // symbolic link.
  const timespec ts[2] = {access, write};
  if (utimensat(AT_FDCWD, Path(relative).c_str(), ts, 0) != 0) throw std::runtime_error("cannot set times");
}

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const char* tz = getenv("TZ")) previous_ = tz;
  setenv("TZ", zone, 1);
  // tzset makes later local-time conversions in this process use the new TZ.
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (previous_)
    setenv("TZ", previous_->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// The old directory is captured first; a missing target makes the constructor throw.
ScopedCurrentDir::ScopedCurrentDir(const std::string& path) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

// This body runs after all members exist, so the C: entry is added to a table that scopedDrives_
// already holds; 100LL << 30 is 107,374,182,400 bytes.
DriveCFixture::DriveCFixture() { drives_.Add('C', dir_.path(), platform::kDriveFixed, 100LL << 30); }

// For example, "a/b.txt" becomes "C:\a\b.txt".
std::string DriveCFixture::Dos(const std::string& relative) {
  std::string out = "C:\\" + relative;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// Polls every 10 ms. It returns as soon as the file opens, with the NUL-separated fields read
// then; an empty file gives an empty list.
std::optional<std::vector<std::string>> WaitForRecord(const std::string& path, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<std::string> args;
      std::string arg;
      while (std::getline(in, arg, '\0')) args.push_back(arg);
      return args;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

}  // namespace vastrel::testing
