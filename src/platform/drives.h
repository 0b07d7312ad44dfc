// Drive letters over mount points.
//
// The drive table in force is read from /proc/self/mountinfo each time it is asked for
// (C: = "/", further letters per AssignDrives); tests install their own with ScopedDriveTable.
// There are no critical-error prompts on Linux: a drive that cannot answer is "not ready".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/mountinfo.h"

namespace vastrel::platform {

class DriveTable {
 public:
  virtual ~DriveTable() = default;
  // The drives in letter order.
  virtual std::vector<Drive> List() const = 0;
  // Total capacity in bytes; -1 when the drive is not ready.
  virtual std::int64_t Capacity(const Drive& drive) const = 0;
};

// The machine's drives: /proc/self/mountinfo, sysfs for removable media, statvfs.
class SystemDriveTable final : public DriveTable {
 public:
  std::vector<Drive> List() const override;
  std::int64_t Capacity(const Drive& drive) const override;
};

// The table in force.
const DriveTable& CurrentDriveTable();

// Puts another table in force for its lifetime (tests).
class ScopedDriveTable {
 public:
  explicit ScopedDriveTable(const DriveTable& table);
  ~ScopedDriveTable();
  ScopedDriveTable(const ScopedDriveTable&) = delete;
  ScopedDriveTable& operator=(const ScopedDriveTable&) = delete;

 private:
  const DriveTable* previous_;
};

// The drive of a letter, either case.
std::optional<Drive> FindDrive(char letter);

// The drive type of a drive's root ("X:\"): 1 when there is no such drive.
int GetDriveType(char letter);

// Total capacity of drive number n (A = 1 ... Z = 26); -1 for no drive or not ready.
std::int64_t DiskSize(int driveNumber);

// The file system type holding posixPath, from the machine's full mount table.
std::string FileSystemTypeAt(const std::string& posixPath);

}  // namespace vastrel::platform
