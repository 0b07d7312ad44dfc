/*
 * Checks the translation between DOS and POSIX paths over a fake drive table, and the expansion of
 * relative DOS names against the current directory.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

using vastrel::testing::FakeDriveTable;

class PathsTest : public ::testing::Test {
 protected:
  PathsTest() {
    drives_.Add('C', "/", kDriveFixed, 1);
    drives_.Add('D', "/home", kDriveFixed, 1);
    drives_.Add('E', "/mnt/usb stick", kDriveRemovable, 1);
  }
  FakeDriveTable drives_;
  // Declared after drives_, so the table already exists when it is installed; code page 65001 is
  // UTF-8.
  ScopedDriveTable scoped_{drives_};
  ScopedCodePage cp_{65001};
};

TEST_F(PathsTest, DosToPosix) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\", "/"},
      {"C:", "/"},
      {"C:\\etc\\hosts", "/etc/hosts"},
      {"c:\\etc", "/etc"},
      {"D:\\", "/home"},
      {"D:\\me\\*.*", "/home/me/*.*"},
      {"E:\\a\\", "/mnt/usb stick/a/"},
  };
  // Drive letters match in either case, a bare drive or root maps to the mount point, and a
  // trailing backslash survives.
  for (const auto& [dos, posix] : cases) EXPECT_EQ(DosToPosix(dos).value_or("<none>"), posix) << dos;
  // An unknown drive, a UNC path and a relative name have no POSIX form.
  EXPECT_FALSE(DosToPosix("F:\\x"));
  EXPECT_FALSE(DosToPosix("\\\\server\\share"));
  EXPECT_FALSE(DosToPosix("relative"));
}

TEST_F(PathsTest, PosixToDosUsesTheLongestMountPoint) {
  // The longest mount point that ends at a separator wins: /home goes to D:, while /homework stays
  // on C:.
  const std::pair<const char*, const char*> cases[] = {
      {"/", "C:\\"},
      {"/etc/hosts", "C:\\etc\\hosts"},
      {"/home", "D:\\"},
      {"/home/me/a.txt", "D:\\me\\a.txt"},
      {"/homework", "C:\\homework"},
      {"/mnt/usb stick/x", "E:\\x"},
  };
  for (const auto& [posix, dos] : cases) EXPECT_EQ(PosixToDos(posix).value_or("<none>"), dos) << posix;
  EXPECT_FALSE(PosixToDos("/tmp/a\\b"));  // a backslash in a name has no DOS form
  EXPECT_FALSE(PosixToDos("relative"));
}

// However a path spells its separators, it lies on the drive of its mount point: a file
// list's "file://///home/b/%20c.txt" is on D:, not C:\home.
TEST_F(PathsTest, PosixToDosTakesARunOfSlashesAsOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"///home/b/ c.txt", "D:\\b\\ c.txt"},
      {"/home//me", "D:\\me"},
      {"//mnt/usb stick///x", "E:\\x"},
      {"//", "C:\\"},
      {"//etc//hosts", "C:\\etc\\hosts"},
  };
  for (const auto& [posix, dos] : cases) EXPECT_EQ(PosixToDos(posix).value_or("<none>"), dos) << posix;
}

TEST_F(PathsTest, ShiftJisTrailByteIsNoSeparator) {
  ScopedCodePage cp(932);
  // The trail byte equal to backslash is copied as data in both directions; only the real
  // separators change.
  EXPECT_EQ(DosToPosix("C:\\\x83\x5C\\x").value_or(""), "/\x83\x5C/x");
  EXPECT_EQ(PosixToDos("/\x83\x5C/x").value_or(""), "C:\\\x83\x5C\\x");
}

TEST_F(PathsTest, ExpandFileNameAgainstTheCurrentDirectory) {
  // /home is D:\, the base for every relative case below.
  vastrel::testing::ScopedCurrentDir cwd("/home");
  // Dot and dot-dot are resolved, and dot-dot at a drive root stays at the root. A leading
  // backslash means the current drive's root, and a drive without a path starts from its root.
  // Forward slashes become backslashes while the letter keeps its case, and UNC and empty input
  // pass unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"*.*", "D:\\*.*"},
      {"me\\..\\you\\.\\*.*", "D:\\you\\*.*"},
      {"..\\..\\x", "D:\\x"},
      {"\\etc", "D:\\etc"},
      {"C:\\a\\b\\..\\c", "C:\\a\\c"},
      {"C:\\a\\", "C:\\a\\"},
      {"C:rel", "C:\\rel"},
      {"D:rel", "D:\\rel"},
      {"c:/etc/hosts", "c:\\etc\\hosts"},
      {"\\\\server\\share\\*.*", "\\\\server\\share\\*.*"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExpandFileName(in), out) << in;
}

TEST_F(PathsTest, CurrentDirectoryInDosForm) {
  vastrel::testing::ScopedCurrentDir cwd("/etc");
  // /etc lies on the root mount, so it maps to C: with backslash separators.
  EXPECT_EQ(CurrentDirectory(), "C:\\etc");
}

}  // namespace
}  // namespace vastrel::platform
