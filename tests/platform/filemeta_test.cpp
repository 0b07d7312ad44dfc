/*
 * Checks how file metadata reads and writes map POSIX state onto DOS attributes and FILETIME
 * stamps on a temporary drive C. ReadFileInfo and GetFileAttributes are compared on the same
 * entries. SetFileAttributes and SetFileTimeOf are checked through the mode bits, the raw
 * user.DOSATTRIB extended attribute and a fresh read, so each test reads back what it wrote
 * instead of relying on the setter's return value.
 */
#include "platform/filemeta.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/dosattrib.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

// Ticks of 100 ns since 1601, as in a FILETIME; the value is a whole number of seconds, so it
// survives a round trip through a timespec unchanged.
constexpr std::uint64_t kCreated = 131250282100000000ULL;  // 2016-12-01 01:10:10 UTC

class FileMetaTest : public vastrel::testing::DriveCFixture {
 protected:
  // When the entry cannot be read, the current test fails with the path in the message, but the
  // helper still returns whatever info holds.
  FileInfo Info(const std::string& relative) {
    FileInfo info;
    EXPECT_TRUE(ReadFileInfo(dir_.Path(relative), info)) << relative;
    return info;
  }
  // Flags 0 let setxattr create or replace the attribute; the ASSERT returns only from this
  // helper, so the caller carries on after a failure.
  void StoreDosAttrib(const std::string& relative, const std::string& blob) {
    ASSERT_EQ(setxattr(dir_.Path(relative).c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0), 0);
  }
  // Gives nullopt when the attribute is absent or longer than the 256-byte buffer (getxattr then
  // fails with ERANGE); otherwise exactly the n bytes read, with no terminator.
  std::optional<std::string> StoredDosAttrib(const std::string& relative) {
    char buf[256];
    const ssize_t n = getxattr(dir_.Path(relative).c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? std::nullopt : std::optional<std::string>(std::string(buf, static_cast<std::size_t>(n)));
  }
};

TEST_F(FileMetaTest, ReadsAttributes) {
  dir_.MakeFile("plain");
  dir_.MakeFile(".profile");
  dir_.MakeFile("locked");
  chmod(dir_.Path("locked").c_str(), 0444);
  dir_.MakeDir("folder");
  dir_.MakeDir(".cache");
  dir_.MakeFile("hidsys");
  // A stored value without the archive bit wins over the derived one: the expected value is hidden
  // and system only.
  StoreDosAttrib("hidsys", "0x6");
  dir_.MakeFile("storedro");
  // Stored 0x21 includes read-only, yet only archive is expected, because read-only follows the
  // write bits of the mode and not the stored value.
  StoreDosAttrib("storedro", EncodeDosAttrib(0x21, kCreated));  // owner may still write
  // linkdir is followed to its folder and reads as a directory; broken cannot be followed and
  // reads as a plain file with archive.
  ASSERT_EQ(symlink("folder", dir_.Path("linkdir").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", dir_.Path("broken").c_str()), 0);

  const std::pair<const char*, std::uint32_t> cases[] = {
      {"plain", faArchive},
      {".profile", faArchive | faHidden},
      {"locked", faArchive | faReadOnly},
      {"folder", faDirectory},
      {".cache", faDirectory | faHidden},
      {"hidsys", faHidden | faSysFile},
      {"storedro", faArchive},
      {"linkdir", faDirectory},
      {"broken", faArchive},
  };
  for (const auto& [name, attr] : cases) {
    EXPECT_EQ(Info(name).attr, attr) << name;
    EXPECT_EQ(GetFileAttributes(Dos(name)), attr) << name;
  }
  // A missing path gives all ones, the Windows invalid-attributes value, not 0.
  EXPECT_EQ(GetFileAttributes(Dos("missing")), 0xFFFFFFFFu);
}

TEST_F(FileMetaTest, SetsAttributes) {
  struct Case {
    const char* name;
    bool folder;
    std::uint32_t set;
    std::uint32_t readBack;
    std::uint32_t stored;
  };
  const Case cases[] = {
      {"ReadOnlyHidden", false, faReadOnly | faHidden, faReadOnly | faHidden, faReadOnly | faHidden},
      {"ArchiveSystem", false, faArchive | faSysFile, faArchive | faSysFile, faArchive | faSysFile},
      {"NoneLeavesANormalFile", false, 0, 0, 0},
      {"FolderBitIsNeverWritten", false, faArchive | faDirectory, faArchive, faArchive},
      {"FolderKeepsItsBit", true, faArchive | faDirectory, faArchive | faDirectory, faArchive | faDirectory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.folder ? dir_.MakeDir(c.name) : dir_.MakeFile(c.name);
    ASSERT_TRUE(SetFileAttributes(Dos(c.name), c.set));
    EXPECT_EQ(Info(c.name).attr, c.readBack);
    // value_or keeps the call defined when no xattr was written; the ASSERT then requires both a
    // decoded record and an attrib field.
    const auto stored = DecodeDosAttrib(StoredDosAttrib(c.name).value_or(""));
    ASSERT_TRUE(stored && stored->attrib);
    EXPECT_EQ(*stored->attrib, c.stored);
    struct stat st {};
    ASSERT_EQ(stat(dir_.Path(c.name).c_str(), &st), 0);
    // Setting read-only removes every write bit for owner, group and others; without it at least
    // one write bit stays.
    EXPECT_EQ((st.st_mode & 0222) == 0, (c.set & faReadOnly) != 0);
  }
}

TEST_F(FileMetaTest, ClearingReadOnlyGivesTheOwnerWriteAndKeepsOtherBitsAndTheCreateTime) {
  dir_.MakeFile("f");
  StoreDosAttrib("f", EncodeDosAttrib(0x2021, kCreated));  // 0x2000: not content indexed
  chmod(dir_.Path("f").c_str(), 0444);
  // Setting only faHidden replaces read-only and archive in the low bits but keeps 0x2000 and the
  // create time, so stored 0x2021 becomes 0x2002.
  ASSERT_TRUE(SetFileAttributes(Dos("f"), faHidden));
  struct stat st {};
  ASSERT_EQ(stat(dir_.Path("f").c_str(), &st), 0);
  // 0444 turns into 0644: only the owner's write bit is added, and group and others stay
  // read-only.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(DecodeDosAttrib(*StoredDosAttrib("f")), (DosAttrib{0x2002, kCreated}));
  // The create time lives in the stored blob, so rewriting the attributes has to carry it over.
  EXPECT_EQ(Ticks(Info("f").creation), kCreated);
}

TEST_F(FileMetaTest, SettingOneStampLeavesTheOthers) {
  // Every nanosecond value is a multiple of 100, a whole FILETIME tick, so conversion loses
  // nothing and EXPECT_EQ can compare exactly.
  const timespec access{1'400'000'000, 111'111'100};
  const timespec write{1'500'000'000, 222'222'200};
  const FILETIME wanted = FileTimeFromTimespec(timespec{1'600'000'000, 333'333'300});
  for (int selector : {kCreationTime, kLastAccessTime, kLastWriteTime}) {
    for (bool folder : {false, true}) {
      // Each selector and kind gets its own entry, such as s<selector>d for a folder, so no case
      // starts from an earlier case's stamps.
      const std::string name = "s" + std::to_string(selector) + (folder ? "d" : "f");
      SCOPED_TRACE(name);
      folder ? dir_.MakeDir(name) : dir_.MakeFile(name);
      dir_.SetTimes(name, access, write);
      const FileInfo before = Info(name);
      ASSERT_TRUE(SetFileTimeOf(Dos(name), selector, wanted));
      const FileInfo after = Info(name);
      // Creation is compared with the read taken before, because SetTimes sets only the access and
      // write stamps.
      EXPECT_EQ(after.creation, selector == kCreationTime ? wanted : before.creation);
      EXPECT_EQ(after.lastAccess, selector == kLastAccessTime ? wanted : FileTimeFromTimespec(access));
      EXPECT_EQ(after.lastWrite, selector == kLastWriteTime ? wanted : FileTimeFromTimespec(write));
    }
  }
}

TEST_F(FileMetaTest, RefusedChangesLeaveEverythingAsItWas) {
  dir_.MakeFile("ro");
  dir_.SetTimes("ro", timespec{1'400'000'000, 100}, timespec{1'500'000'000, 200});
  StoreDosAttrib("ro", EncodeDosAttrib(0x21, kCreated));
  chmod(dir_.Path("ro").c_str(), 0444);
  const FileInfo before = Info("ro");
  const FILETIME wanted = FileTimeFromTimespec(timespec{1'600'000'000, 0});
  // A read-only file cannot be opened for writing, whoever asks.
  for (int selector : {kCreationTime, kLastAccessTime, kLastWriteTime}) EXPECT_FALSE(SetFileTimeOf(Dos("ro"), selector, wanted));
  // 3 is none of the three selectors and is refused; a missing file is refused as well.
  EXPECT_FALSE(SetFileTimeOf(Dos("ro"), 3, wanted));
  EXPECT_FALSE(SetFileTimeOf(Dos("missing"), kLastWriteTime, wanted));
  const FileInfo after = Info("ro");
  EXPECT_EQ(after.creation, before.creation);
  EXPECT_EQ(after.lastAccess, before.lastAccess);
  EXPECT_EQ(after.lastWrite, before.lastWrite);
  // The stored blob, unchanged byte for byte, shows that no refused call rewrote the creation
  // time.
  EXPECT_EQ(StoredDosAttrib("ro"), EncodeDosAttrib(0x21, kCreated));
}

TEST_F(FileMetaTest, ReadOnlyFolderStillTakesTimes) {
  dir_.MakeDir("d");
  // Unlike the read-only file above, a read-only folder still accepts both a write time and a
  // creation time.
  ASSERT_TRUE(SetFileAttributes(Dos("d"), faReadOnly));
  const FILETIME wanted = FileTimeFromTimespec(timespec{1'600'000'000, 0});
  EXPECT_TRUE(SetFileTimeOf(Dos("d"), kLastWriteTime, wanted));
  EXPECT_TRUE(SetFileTimeOf(Dos("d"), kCreationTime, wanted));
  EXPECT_EQ(Info("d").creation, wanted);
}

TEST(AttrStoreTest, ByFileSystemType) {
  // The file system type picks where attributes are kept: ext4 uses the DOSATTRIB xattr, fuseblk
  // the Ntfs store and cifs the Cifs store.
  EXPECT_EQ(AttrStoreForFsType("ext4"), AttrStore::DosAttrib);
  EXPECT_EQ(AttrStoreForFsType("fuseblk"), AttrStore::Ntfs);
  EXPECT_EQ(AttrStoreForFsType("cifs"), AttrStore::Cifs);
}

}  // namespace
}  // namespace vastrel::platform
