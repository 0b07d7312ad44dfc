/*
 * Checks three steps: ParseMountInfo reading /proc/self/mountinfo-style text, AssignDrives turning
 * the mounts into lettered drives with a kind, and FsTypeAt finding the file system that holds a
 * path.
 */
#include "platform/mountinfo.h"

#include <gtest/gtest.h>

namespace vastrel::platform {
namespace {

// A desktop machine's table: the root, pseudo file systems, a USB stick under /run/media,
// a network share, a DVD, a RAM disk, a mount point with a blank, and a hidden overmount.
const char* const kSample =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "23 22 0:21 / /proc rw - proc proc rw\n"
    "24 22 0:22 / /sys rw - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw - devtmpfs udev rw\n"
    "26 22 0:25 / /run rw - tmpfs tmpfs rw\n"
    "27 22 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
    "28 22 8:3 / /home rw - ext4 /dev/sda3 rw\n"
    "29 26 8:17 / /run/media/me/STICK rw - vfat /dev/sdb1 rw\n"
    "30 22 0:40 / /mnt/share rw - cifs //srv/share rw\n"
    "31 22 11:0 / /media/dvd ro - iso9660 /dev/sr0 ro\n"
    "32 22 0:41 / /tmp rw - tmpfs tmpfs rw\n"
    "33 22 8:4 / /mnt/my\\040disk rw - ext4 /dev/sda4 rw\n"
    "34 22 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
    "35 22 0:42 / /mnt/share rw - nfs4 srv:/export rw\n"
    "36 22 0:43 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"
    "garbage line\n";

// Reports block devices with major 8 and minors 16 to 31, the second SCSI disk and its partitions,
// as removable.
bool RemovableSdb(unsigned major, unsigned minor) { return major == 8 && minor >= 16 && minor < 32; }

TEST(MountInfoTest, ParsesFieldsAndDecodesEscapes) {
  const auto mounts = ParseMountInfo(kSample);
  // The sample has sixteen lines, but the garbage line lacks the fields and is dropped, leaving
  // 15.
  ASSERT_EQ(mounts.size(), 15u);
  EXPECT_EQ(mounts[0].mountPoint, "/");
  EXPECT_EQ(mounts[0].fsType, "ext4");
  EXPECT_EQ(mounts[0].source, "/dev/sda2");
  EXPECT_EQ(mounts[0].major, 8u);
  EXPECT_EQ(mounts[0].minor, 2u);
  // Index 11 is the mount point written with \040, which decodes to a blank.
  EXPECT_EQ(mounts[11].mountPoint, "/mnt/my disk");
}

TEST(MountInfoTest, AssignsLettersInMountPointOrderWithKinds) {
  // C goes to the root, and the other kept mounts follow in byte order of their mount points.
  // proc, sysfs, devtmpfs, /run, /boot/efi, the squashfs snap and the overlay get no letter.
  const auto drives = AssignDrives(ParseMountInfo(kSample), RemovableSdb);
  struct Expected {
    char letter;
    const char* mountPoint;
    int type;
  };
  // iso9660 gives CdRom, the share gives Remote, the stick on 8:17 is Removable through
  // RemovableSdb, and /tmp's tmpfs is RamDisk.
  const Expected expected[] = {
      {'C', "/", kDriveFixed},          {'D', "/home", kDriveFixed},
      {'E', "/media/dvd", kDriveCdRom}, {'F', "/mnt/my disk", kDriveFixed},
      {'G', "/mnt/share", kDriveRemote},  // the later nfs4 mount hides the cifs one
      {'H', "/run/media/me/STICK", kDriveRemovable},
      {'I', "/tmp", kDriveRamDisk},
  };
  ASSERT_EQ(drives.size(), std::size(expected));
  for (std::size_t i = 0; i < drives.size(); ++i) {
    SCOPED_TRACE(expected[i].mountPoint);
    EXPECT_EQ(drives[i].letter, expected[i].letter);
    EXPECT_EQ(drives[i].mountPoint, expected[i].mountPoint);
    EXPECT_EQ(drives[i].type, expected[i].type);
  }
}

TEST(MountInfoTest, AtMostTwentyThreeFurtherLetters) {
  std::string text = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n";
  // Adds thirty xfs mounts, /data/d00 to /data/d29; the zero padding makes byte order match
  // numeric order.
  for (int i = 0; i < 30; ++i)
    text += std::to_string(i + 2) + " 1 8:" + std::to_string(i + 2) + " / /data/d" + (i < 10 ? "0" : "") +
            std::to_string(i) + " rw - xfs /dev/x rw\n";
  // With no removable callback, nothing is reported as removable.
  const auto drives = AssignDrives(ParseMountInfo(text), nullptr);
  // C for the root plus D to Z, 23 letters; /data/d23 onward get none, so the last lettered mount
  // is d22.
  ASSERT_EQ(drives.size(), 24u);
  EXPECT_EQ(drives.back().letter, 'Z');
  EXPECT_EQ(drives.back().mountPoint, "/data/d22");
}

TEST(MountInfoTest, FileSystemAtPathUsesLongestPrefix) {
  const auto mounts = ParseMountInfo(kSample);
  // Both mounts at /mnt/share match, and the later nfs4 mount wins.
  EXPECT_EQ(FsTypeAt(mounts, "/mnt/share/x/y"), "nfs4");
  // /mnt/shared is not below /mnt/share because the prefix must end at a separator, so the root's
  // ext4 holds it.
  EXPECT_EQ(FsTypeAt(mounts, "/mnt/shared"), "ext4");
  EXPECT_EQ(FsTypeAt(mounts, "/tmp"), "tmpfs");
}

}  // namespace
}  // namespace vastrel::platform
