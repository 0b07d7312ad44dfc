/*
 * Turns the text of the mount table into drives. ParseMountInfo keeps each well-formed line's
 * device numbers, decoded mount point, file system type and source. AssignDrives keeps the last
 * mount per point, gives "/" the letter C: and letters the remaining drive-like points in sorted
 * order, with DriveTypeOf classing each one. FsTypeAt and IsPathUnder tell which mount holds a
 * path. No file is read here; callers supply the text and the removable probe.
 */
#include "platform/mountinfo.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace vastrel::platform {
namespace {

// The table writes some bytes as a backslash and three octal digits. The first digit is limited to
// 0–3 so the value fits a byte; "\040" gives a space.
std::string DecodeOctal(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// A run of spaces counts as one separator and produces no empty fields.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) fields.push_back(line.substr(i, j - i));
    i = j;
  }
  return fields;
}

bool OneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

bool IsPseudoFs(std::string_view fs) {
  return OneOf(fs, {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
                    "tracefs", "mqueue", "hugetlbfs", "pstore", "bpf", "configfs", "fusectl", "autofs",
                    "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "overlay", "squashfs"});
}

bool IsSystemPath(std::string_view mp) {
  // Checked first so that mounts under /run/media survive the /run rule below.
  if (IsPathUnder(mp, "/run/media")) return false;
  for (std::string_view p : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"})
    if (IsPathUnder(mp, p)) return true;
  return false;
}

}  // namespace

bool IsPathUnder(std::string_view path, std::string_view prefix) {
  // With prefix "/" every absolute path is under it; otherwise "/mnt" covers "/mnt" and "/mnt/usb"
  // but not "/mnt2".
  if (prefix == "/") return !path.empty() && path[0] == '/';
  if (path.size() < prefix.size() || path.substr(0, prefix.size()) != prefix) return false;
  return path.size() == prefix.size() || path[prefix.size()] == '/';
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);

    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    const auto f = Fields(line);
    const auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
    // Six fields must come before the "-", and at least two after it (the type and the source);
    // any other line is skipped.
    if (f.size() < 5 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3) continue;
    MountEntry m;
    const std::string_view dev = f[2];
    const std::size_t colon = dev.find(':');
    // For "8:1" the major is 8 and the minor 1; without a colon both stay 0.
    if (colon != std::string_view::npos) {
      m.major = static_cast<unsigned>(std::strtoul(std::string(dev.substr(0, colon)).c_str(), nullptr, 10));
      m.minor = static_cast<unsigned>(std::strtoul(std::string(dev.substr(colon + 1)).c_str(), nullptr, 10));
    }
    m.mountPoint = DecodeOctal(f[4]);
    m.fsType = DecodeOctal(dash[1]);
    m.source = DecodeOctal(dash[2]);
    mounts.push_back(std::move(m));
  }
  return mounts;
}

int DriveTypeOf(const MountEntry& m, const RemovableProbe& removable) {
  if (OneOf(m.fsType, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "fuse.sshfs", "fuse.curlftpfs"}))
    return kDriveRemote;
  if (OneOf(m.fsType, {"iso9660", "udf"})) return kDriveCdRom;
  if (OneOf(m.fsType, {"tmpfs", "ramfs"})) return kDriveRamDisk;
  // Major 0 marks a mount without a block device, so the probe is asked only about real devices,
  // and only when a probe is given.
  if (m.major != 0 && removable && removable(m.major, m.minor)) return kDriveRemovable;
  return kDriveFixed;
}

std::vector<Drive> AssignDrives(const std::vector<MountEntry>& mounts, const RemovableProbe& removable) {
  // A later mount on the same point hides the earlier one.
  std::map<std::string, const MountEntry*> visible;
  for (const MountEntry& m : mounts) visible[m.mountPoint] = &m;

  std::vector<Drive> drives;
  const auto root = visible.find("/");
  // C: always exists; when the table has no "/" entry it still maps to "/", with an empty type.
  drives.push_back(root == visible.end()
                       ? Drive{'C', "/", "", kDriveFixed}
                       : Drive{'C', "/", root->second->fsType, DriveTypeOf(*root->second, removable)});
  char letter = 'D';
  for (const auto& [point, m] : visible) {  // std::map: mount-point order
    if (letter > 'Z') break;
    if (point == "/" || point.empty() || point[0] != '/' || IsPseudoFs(m->fsType) || IsSystemPath(point)) continue;
    // A letter is used up only by an accepted mount, so skipped points leave no gaps between
    // letters.
    drives.push_back(Drive{letter++, point, m->fsType, DriveTypeOf(*m, removable)});
  }
  return drives;
}

std::string FsTypeAt(const std::vector<MountEntry>& mounts, std::string_view posixPath) {
  const MountEntry* best = nullptr;
  for (const MountEntry& m : mounts)
    if (IsPathUnder(posixPath, m.mountPoint) && (best == nullptr || m.mountPoint.size() >= best->mountPoint.size()))
      best = &m;
  return best ? best->fsType : std::string();
}

}  // namespace vastrel::platform
