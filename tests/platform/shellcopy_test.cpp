// Copy: folders with everything in them, times and permission bits kept, links as links;
// the copy names in the entry's own folder; the overwrite question and its answers; what
// is refused; cancel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scripted_shell_dialogs.h"
#include "platform/shellops.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

using vastrel::testing::ScriptedShellDialogs;

// Gives every test an empty dst folder on drive C, plus helpers that inspect the result through
// POSIX calls.
class ShellCopyTest : public vastrel::testing::DriveCFixture {
 protected:
  ShellCopyTest() { dir_.MakeDir("dst"); }

  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  std::string Read(const std::string& relative) const {
    std::ifstream in(dir_.Path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_.Path(relative), std::ios::binary) << text;
  }
  // Uses lstat, not stat, so a symlink is described as itself and its own times can be checked.
  struct stat Stat(const std::string& relative) const {
    struct stat st {};
    EXPECT_EQ(lstat(dir_.Path(relative).c_str(), &st), 0) << relative;
    return st;
  }
  // Also true for a dangling link, because lstat does not follow it.
  bool Exists(const std::string& relative) const {
    struct stat st {};
    return lstat(dir_.Path(relative).c_str(), &st) == 0;
  }
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path(relative)))
      names.push_back(e.path().filename().string());
    // Sorted because directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Through its ScopedShellDialogs member, this object receives the questions, errors and progress
  // calls ShellCopy makes while the fixture lives.
  ScriptedShellDialogs dialogs_;
};

TEST_F(ShellCopyTest, CopiesFoldersWithTimesPermissionsAndLinks) {
  const timespec old{1480554610, 123456789}, older{1400000000, 5};
  dir_.MakeDir("src");
  dir_.MakeDir("src/d");
  dir_.MakeDir("src/d/sub");
  Write("src/d/f", "file f");
  Write("src/d/sub/g", "file g");
  Write("src/top.txt", "top");
  ASSERT_EQ(symlink("f", dir_.Path("src/d/link").c_str()), 0);
  // A dangling absolute link must be copied as a link, not resolved.
  ASSERT_EQ(symlink("/nowhere/at/all", dir_.Path("src/d/broken").c_str()), 0);
  ASSERT_EQ(chmod(dir_.Path("src/d/f").c_str(), 0640), 0);
  ASSERT_EQ(chmod(dir_.Path("src/d/sub").c_str(), 0750), 0);
  dir_.SetTimes("src/d/f", old, old);
  dir_.SetTimes("src/d/sub/g", older, older);
  dir_.SetTimes("src/top.txt", older, old);
  dir_.SetTimes("src/d/sub", old, older);
  const timespec linkTimes[2] = {old, older};
  // Sets the link's own times without following it to f.
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.Path("src/d/link").c_str(), linkTimes, AT_SYMLINK_NOFOLLOW), 0);

  // The second source is relative; it resolves to C:\src\top.txt, as the progress text checked
  // below shows.
  EXPECT_EQ(ShellCopy({"C:\\src\\d", "src\\top.txt"}, "C:\\dst"), 0);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(dialogs_.overwriteQuestions.empty());

  EXPECT_EQ(Names("dst"), (std::vector<std::string>{"d", "top.txt"}));
  EXPECT_EQ(Names("dst/d"), (std::vector<std::string>{"broken", "f", "link", "sub"}));
  EXPECT_EQ(Read("dst/d/f"), "file f");
  EXPECT_EQ(Read("dst/d/sub/g"), "file g");
  EXPECT_EQ(Read("dst/top.txt"), "top");
  EXPECT_EQ(std::filesystem::read_symlink(dir_.Path("dst/d/link")), "f");
  EXPECT_EQ(std::filesystem::read_symlink(dir_.Path("dst/d/broken")), "/nowhere/at/all");
  EXPECT_TRUE(S_ISLNK(Stat("dst/d/link").st_mode));
  EXPECT_EQ(Stat("dst/d/f").st_mode & 07777, 0640u);
  // Modes are copied exactly, 0640 and 0750.
  EXPECT_EQ(Stat("dst/d/sub").st_mode & 07777, 0750u);

  struct TimeCase {
    const char* path;
    timespec write;
  };
  // Only write times are compared. sub's copy keeps older even though g was written into it, so a
  // folder's time has to be set after its contents.
  const TimeCase times[] = {{"dst/d/f", old}, {"dst/d/sub/g", older}, {"dst/top.txt", old},
                            {"dst/d/sub", older}, {"dst/d/link", older}};
  for (const TimeCase& t : times) {
    const struct stat st = Stat(t.path);
    EXPECT_EQ(st.st_mtim.tv_sec, t.write.tv_sec) << t.path;
    EXPECT_EQ(st.st_mtim.tv_nsec, t.write.tv_nsec) << t.path;
  }

  // One step per entry (d, f, sub, g, link, broken, top.txt) with the source's DOS path, then the end.
  ASSERT_EQ(dialogs_.steps.size(), 8u);
  EXPECT_EQ(dialogs_.steps.front().text, "C:\\src\\d");
  EXPECT_EQ(dialogs_.steps[6].text, "C:\\src\\top.txt");
  // The closing call reports 7 of 7, the count of every entry in both trees.
  EXPECT_EQ(dialogs_.steps.back().done, 7);
  EXPECT_EQ(dialogs_.steps.back().total, 7);
  // Before the closing call, done counts the entries already reported, from 0 to 6.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(dialogs_.steps[i].done, static_cast<int>(i));
}

// Copied into its own folder, an entry gets a copy name: before a file's extension, with a
// number from the second copy on.
TEST_F(ShellCopyTest, CopyIntoItsOwnFolderMakesCopyNames) {
  Write("a.txt", "a");
  Write("README", "r");
  Write(".profile", "p");
  dir_.MakeDir("d.dir");
  Write("d.dir/x", "x");
  const std::vector<std::string> sources = {"C:\\a.txt", "C:\\README", "C:\\.profile", "C:\\d.dir"};

  EXPECT_EQ(ShellCopy(sources, "C:\\"), 0);
  EXPECT_EQ(ShellCopy(sources, "C:"), 0);
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_TRUE(dialogs_.overwriteQuestions.empty());

  // A file's suffix goes before its extension. README has no extension, a name with only a leading
  // dot counts as having none, and the folder d.dir takes the suffix after its whole name.
  for (const char* copy : {"a - コピー.txt", "a - コピー (2).txt"}) EXPECT_EQ(Read(copy), "a") << copy;
  for (const char* copy : {"README - コピー", "README - コピー (2)"}) EXPECT_EQ(Read(copy), "r") << copy;
  for (const char* copy : {".profile - コピー", ".profile - コピー (2)"}) EXPECT_EQ(Read(copy), "p") << copy;
  for (const char* copy : {"d.dir - コピー/x", "d.dir - コピー (2)/x"}) EXPECT_EQ(Read(copy), "x") << copy;
  EXPECT_EQ(Read("a.txt"), "a");
}

// An existing target is asked about; after Skip and Cancel the old content is whole, and
// Cancel copies nothing more.
TEST_F(ShellCopyTest, ExistingFileIsAskedAbout) {
  // ok says whether ShellCopy returns 0; nextCopied says whether b.txt, the source after the one
  // asked about, gets copied.
  struct Case {
    const char* name;
    OverwriteAnswer answer;
    const char* content;
    bool nextCopied;
    bool ok;
  };
  const Case cases[] = {
      {"Overwrite", OverwriteAnswer::Overwrite, "new", true, true},
      {"Skip", OverwriteAnswer::Skip, "old", true, true},
      {"Cancel", OverwriteAnswer::Cancel, "old", false, false},
  };
  dir_.MakeDir("src");
  Write("src/a.txt", "new");
  Write("src/b.txt", "b");
  const timespec when{1480554610, 0};
  dir_.SetTimes("src/a.txt", when, when);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("dst/a.txt", "old");
    // The existing target is read-only, so Overwrite must replace it even without write
    // permission.
    ASSERT_EQ(chmod(dir_.Path("dst/a.txt").c_str(), 0444), 0);
    // b.txt is removed each round, so a.txt is the only name ever asked about.
    std::filesystem::remove(dir_.Path("dst/b.txt"));
    dialogs_.overwriteQuestions.clear();
    // One answer per round; a second question would get the scripted Cancel default.
    dialogs_.overwrites = {c.answer};

    // Cancel makes the result non-zero, while Skip and Overwrite return 0.
    EXPECT_EQ(ShellCopy({"C:\\src\\a.txt", "C:\\src\\b.txt"}, "C:\\dst") == 0, c.ok);
    EXPECT_EQ(dialogs_.overwriteQuestions,
              std::vector<std::string>{"\"a.txt\" already exists in \"C:\\dst\". Overwrite it?"});
    EXPECT_EQ(Read("dst/a.txt"), c.content);
    // Only a real overwrite brings the source's write time along.
    EXPECT_EQ(Stat("dst/a.txt").st_mtim.tv_sec == when.tv_sec, c.answer == OverwriteAnswer::Overwrite);
    EXPECT_EQ(Exists("dst/b.txt"), c.nextCopied);
    EXPECT_EQ(dialogs_.steps.back().done, dialogs_.steps.back().total);  // the progress is closed
    // No temporary file is left behind.
    EXPECT_EQ(Names("dst").size(), c.nextCopied ? 2u : 1u);
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Overwrite for an existing folder copies into it: files there are replaced without a
// further question, the others stay.
TEST_F(ShellCopyTest, OverwriteOfAFolderCopiesIntoIt) {
  dir_.MakeDir("d");
  dir_.MakeDir("d/sub");
  Write("d/x", "new x");
  Write("d/sub/y", "new y");
  dir_.MakeDir("dst/d");
  dir_.MakeDir("dst/d/sub");
  Write("dst/d/x", "old x");
  Write("dst/d/sub/y", "old y");
  Write("dst/d/keep", "keep");
  dialogs_.overwrites = {OverwriteAnswer::Overwrite};

  // A trailing backslash on the target is accepted and left out of the question's text.
  EXPECT_EQ(ShellCopy({"C:\\d"}, "C:\\dst\\"), 0);
  // One question covers the whole folder; the files inside are then replaced without further
  // questions.
  EXPECT_EQ(dialogs_.overwriteQuestions,
            std::vector<std::string>{"The folder \"d\" already exists in \"C:\\dst\". "
                                     "Copy into it, overwriting the files of the same names?"});
  EXPECT_EQ(Read("dst/d/x"), "new x");
  EXPECT_EQ(Read("dst/d/sub/y"), "new y");
  EXPECT_EQ(Read("dst/d/keep"), "keep");
  EXPECT_EQ(Names("dst/d"), (std::vector<std::string>{"keep", "sub", "x"}));
  EXPECT_TRUE(dialogs_.errors.empty());
}

// What cannot be copied is reported, nothing is asked and nothing changes.
TEST_F(ShellCopyTest, RefusesWhatCannotBeDone) {
  dir_.MakeDir("d");
  dir_.MakeDir("d/sub");
  Write("d/x", "x");
  Write("a.txt", "a");
  // A hard link: the target holds the same file under another path, so onto-itself is decided by
  // file identity, not by name.
  ASSERT_EQ(link(dir_.Path("a.txt").c_str(), dir_.Path("dst/a.txt").c_str()), 0);
  dir_.MakeDir("dst/f");
  Write("f", "a file");
  Write("dst/x", "a file in the way");
  // A link to d, so a target reached through it lies below d once resolved.
  ASSERT_EQ(symlink("d", dir_.Path("link").c_str()), 0);
  struct Case {
    const char* name;
    std::vector<std::string> sources;
    const char* target;
    const char* error;
  };
  // System errors keep their message text, such as No such file or directory, and each case yields
  // exactly one error.
  const Case cases[] = {
      {"FolderIntoItself", {"C:\\d"}, "C:\\d", "Cannot copy the folder \"d\" into itself."},
      {"FolderBelowItself", {"C:\\d"}, "C:\\d\\sub", "Cannot copy the folder \"d\" into itself."},
      {"FileOntoItself", {"C:\\a.txt"}, "C:\\dst", "Cannot copy \"a.txt\" onto itself."},
      {"FileOverAFolder", {"C:\\f"}, "C:\\dst", "Cannot copy \"f\": a folder of that name is in \"C:\\dst\"."},
      {"FolderBelowItselfThroughALink", {"C:\\d"}, "C:\\link\\sub", "Cannot copy the folder \"d\" into itself."},
      {"MissingTarget", {"C:\\a.txt"}, "C:\\nowhere", "Cannot copy to \"C:\\nowhere\": No such file or directory."},
      {"TargetIsAFile", {"C:\\d"}, "C:\\a.txt", "Cannot copy to \"C:\\a.txt\": Not a directory."},
      {"MissingSource", {"C:\\missing"}, "C:\\dst", "Cannot copy \"missing\": No such file or directory."},
      {"UnknownDrive", {"Q:\\a"}, "C:\\dst", "Cannot copy \"Q:\\a\": the drive does not exist."},
      {"DriveRoot", {"C:\\"}, "C:\\dst", "Cannot copy \"C:\\\": it is the root of a drive."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.errors.clear();
    EXPECT_NE(ShellCopy(c.sources, c.target), 0);
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.error});
  }
  // A source folder x meets the file dst/x and is refused, like a file over a folder.
  dir_.MakeDir("x");
  dialogs_.errors.clear();
  EXPECT_NE(ShellCopy({"C:\\x"}, "C:\\dst"), 0);
  EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Cannot copy \"x\": a file of that name is in \"C:\\dst\"."});

  EXPECT_TRUE(dialogs_.overwriteQuestions.empty());
  // No refused case created or changed anything in the sources or in dst.
  EXPECT_EQ(Names("d"), (std::vector<std::string>{"sub", "x"}));
  EXPECT_TRUE(Names("d/sub").empty());
  EXPECT_EQ(Names("dst"), (std::vector<std::string>{"a.txt", "f", "x"}));
  EXPECT_EQ(Read("dst/a.txt"), "a");
  EXPECT_EQ(Read("dst/x"), "a file in the way");
}

// Cancel in the progress stops at once and nothing more is said.
TEST_F(ShellCopyTest, CancelInTheProgressStops) {
  for (const char* name : {"a", "b", "c"}) Write(name, name);
  // The second Progress call answers cancel, so a is copied and b and c are not.
  dialogs_.cancelAtStep = 2;
  EXPECT_NE(ShellCopy({"C:\\a", "C:\\b", "C:\\c"}, "C:\\dst"), 0);
  EXPECT_EQ(Names("dst"), std::vector<std::string>{"a"});
  // Neither a closing progress call nor an error follows this cancel, unlike a Cancel given to the
  // overwrite question.
  EXPECT_EQ(dialogs_.log, (std::vector<std::string>{"progress: 0/3", "progress: 1/3"}));
}

}  // namespace
}  // namespace vastrel::platform
