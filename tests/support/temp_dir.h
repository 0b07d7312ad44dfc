// Test fixtures: a temporary folder that is drive C:, files with times set to the
// nanosecond, a fake drive table, and scoped time zone and current directory.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace vastrel::testing {

// A drive table of fixed entries.
class FakeDriveTable final : public platform::DriveTable {
 public:
  struct Entry {
    platform::Drive drive;
    std::int64_t capacity;
  };
  void Add(char letter, std::string mountPoint, int type, std::int64_t capacity);
  std::vector<platform::Drive> List() const override;
  std::int64_t Capacity(const platform::Drive& drive) const override;

 private:
  std::vector<Entry> entries_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& relative) const { return path_ + "/" + relative; }

  void MakeFile(const std::string& relative, std::uint64_t size = 0) const;
  void MakeDir(const std::string& relative) const;
  // Sets last access and last write time (unix seconds and nanoseconds).
  void SetTimes(const std::string& relative, timespec access, timespec write) const;

 private:
  std::string path_;
};

// Sets TZ for its lifetime.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();

 private:
  std::optional<std::string> previous_;
};

// Changes the current directory for its lifetime.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& path);
  ~ScopedCurrentDir();

 private:
  std::string previous_;
};

// A temporary folder serving as drive C: (fixed, 100 GiB), the current directory inside it.
class DriveCFixture : public ::testing::Test {
 protected:
  DriveCFixture();
  // The DOS path of a name in the folder: "C:\" + relative with backslashes.
  static std::string Dos(const std::string& relative);

  TempDir dir_;
  FakeDriveTable drives_;
  platform::ScopedDriveTable scopedDrives_{drives_};
  ScopedCurrentDir cwd_{dir_.path()};
};

// The arguments a started recorder program wrote to `path` (see data/recorder.sh.in), once
// the file appears; nothing when it does not within the time limit.
std::optional<std::vector<std::string>> WaitForRecord(const std::string& path, int timeoutMs = 10'000);

}  // namespace vastrel::testing
