/*
 * Reads drives from /proc/self/mountinfo through the system table, and a ScopedDriveTable can put
 * another DriveTable in its place for as long as the scope lives. Each lookup calls the current
 * table's List again, so FindDrive, GetDriveType and DiskSize see the mounts as they are at that
 * call. FileSystemTypeAt reads the system mount table directly, whatever table is current.
 */
#include "platform/drives.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vastrel::platform {
namespace {

std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives an empty string.
  text << in.rdbuf();
  return text.str();
}

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// A block device is removable when its disk says so or when it hangs off USB.
bool IsRemovableBlockDevice(unsigned major, unsigned minor) {
  const std::string dev = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
  char real[PATH_MAX];
  // The sysfs entry is a link; resolving it gives the device's path in the device tree.
  if (realpath(dev.c_str(), real) == nullptr) return false;
  std::string disk = real;
  // A partition's own folder has no removable flag, so its parent disk is used.
  if (access((disk + "/partition").c_str(), F_OK) == 0) disk = disk.substr(0, disk.rfind('/'));
  if (ReadFirstLine(disk + "/removable") == "1") return true;
  // A USB device is treated as removable even when its removable flag is 0.
  return disk.find("/usb") != std::string::npos;
}

const SystemDriveTable g_system;
std::atomic<const DriveTable*> g_current{&g_system};

}  // namespace

std::vector<Drive> SystemDriveTable::List() const {
  return AssignDrives(ParseMountInfo(ReadWholeFile("/proc/self/mountinfo")), IsRemovableBlockDevice);
}

std::int64_t SystemDriveTable::Capacity(const Drive& drive) const {
  struct statvfs st {};
  if (statvfs(drive.mountPoint.c_str(), &st) != 0) return -1;
  // The total size of the file system, not its free space: blocks times fragment size.
  return static_cast<std::int64_t>(st.f_blocks) * static_cast<std::int64_t>(st.f_frsize);
}

const DriveTable& CurrentDriveTable() { return *g_current.load(); }

// Scopes restore the table they replaced, so nested scopes must end in reverse order.
ScopedDriveTable::ScopedDriveTable(const DriveTable& table) : previous_(g_current.exchange(&table)) {}
ScopedDriveTable::~ScopedDriveTable() { g_current.store(previous_); }

std::optional<Drive> FindDrive(char letter) {
  // Letters are matched without regard to case; anything outside A-Z finds no drive.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  for (Drive& d : CurrentDriveTable().List())
    if (d.letter == upper) return std::move(d);
  return std::nullopt;
}

int GetDriveType(char letter) {
  const auto drive = FindDrive(letter);
  return drive ? drive->type : kDriveNoRootDir;
}

std::int64_t DiskSize(int driveNumber) {
  if (driveNumber < 1 || driveNumber > 26) return -1;
  // Drive numbers start at 1 for A, so 3 asks for drive C.
  const auto drive = FindDrive(static_cast<char>('A' + driveNumber - 1));
  return drive ? CurrentDriveTable().Capacity(*drive) : -1;
}

std::string FileSystemTypeAt(const std::string& posixPath) {
  return FsTypeAt(ParseMountInfo(ReadWholeFile("/proc/self/mountinfo")), posixPath);
}

}  // namespace vastrel::platform
