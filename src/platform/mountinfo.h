// The mount table as drives: pure functions over the text of /proc/self/mountinfo.
//
// C: is the root file system "/". D: onwards, in mount-point order, are the other mounts a
// user treats as drives (no pseudo file systems, nothing under /proc, /sys, /dev, /run
// except /run/media, /boot, /snap), at most 23; A: and B: are never assigned.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::platform {

// Drive types, as the drive list reports them.
enum DriveType : int {
  kDriveUnknown = 0,
  kDriveNoRootDir = 1,
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdRom = 5,
  kDriveRamDisk = 6,
};

struct MountEntry {
  std::string mountPoint;  // octal escapes decoded
  std::string fsType;
  std::string source;
  unsigned major = 0;
  unsigned minor = 0;
};

struct Drive {
  char letter = 0;         // 'C'..'Z'
  std::string mountPoint;  // POSIX path without a trailing slash ("/" for C:)
  std::string fsType;
  int type = kDriveFixed;
};

// Whether the block device major:minor (or its disk, for a partition) is removable or on USB.
using RemovableProbe = std::function<bool(unsigned major, unsigned minor)>;

std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The drive type of a mount: remote, CD-ROM, RAM disk, removable or fixed.
int DriveTypeOf(const MountEntry& m, const RemovableProbe& removable);

// Letters for the mounts: "/" as C:, then the drive-like mounts sorted by mount point.
std::vector<Drive> AssignDrives(const std::vector<MountEntry>& mounts, const RemovableProbe& removable);

// The file system type of the mount holding posixPath (longest mount-point prefix).
std::string FsTypeAt(const std::vector<MountEntry>& mounts, std::string_view posixPath);

// Whether posixPath is prefix itself or lies below it (component-wise).
bool IsPathUnder(std::string_view posixPath, std::string_view prefix);

}  // namespace vastrel::platform
