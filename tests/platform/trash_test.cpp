// Recycle and delete: the trash layout and its info files, the choice of a mount's trash
// folder, and the questions asked before anything goes.
#include "platform/trash.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/shellops.h"
#include "platform/scripted_shell_dialogs.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

using vastrel::testing::ScopedEnv;
using vastrel::testing::ScriptedShellDialogs;

// Reads the whole file in binary mode. A missing file gives an empty string rather than an error.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Uses lstat, so a link counts as existing even when its target is missing, and it is never
// followed.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Keeps the permission and special bits and drops the file type. For example, a sticky folder open
// to all gives 01777. Gives 0 when lstat fails.
unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sorted names of a folder's entries. The error-code overload does not throw, so a missing folder
// gives an empty list.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Resolves links and relative parts with realpath, because the expected Path lines hold the
// resolved location of the test folder. Gives an empty string when the path cannot be resolved.
std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  return real ? real.get() : "";
}

// In these cases letters, digits, -_.~ and / stay as they are. Every other byte becomes %XX in
// upper-case hex, so a blank becomes %20 and the percent sign itself becomes %25.
TEST(TrashFormatTest, PathIsPercentEncoded) {
  struct Case {
    const char* name;
    const char* path;
    const char* encoded;
  };
  const Case cases[] = {
      {"Plain", "/home/user/a-b_c.~1", "/home/user/a-b_c.~1"},
      {"Blank", "/tmp/a b", "/tmp/a%20b"},
      {"Percent", "/tmp/100%", "/tmp/100%25"},
      {"Japanese", "/tmp/日本", "/tmp/%E6%97%A5%E6%9C%AC"},
      {"Reserved", "/x?#[]@!$&'()*+,;=:", "/x%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%3A"},
      {"ControlAndHighBytes", "/\x01\x7F\xFF", "/%01%7F%FF"},
      {"Relative", "dir/a b", "dir/a%20b"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeTrashPath(c.path), c.encoded) << c.name;
}

TEST(TrashFormatTest, DeletionDateIsLocalTime) {
  // Nine hours ahead of UTC with no daylight saving, so epoch 0 reads as 09:00 local time.
  const vastrel::testing::ScopedTimeZone zone("JST-9");
  EXPECT_EQ(TrashDeletionDate(0), "1970-01-01T09:00:00");
  EXPECT_EQ(TrashDeletionDate(1480554610), "2016-12-01T10:10:10");  // 01:10:10 UTC
}

// XDG_DATA_HOME is used only when it holds an absolute path. When it is unset or relative, the
// trash falls back to HOME/.local/share/Trash.
TEST(TrashFormatTest, HomeTrashFollowsXdgDataHome) {
  {
    // The inner scope restores the variable before the fallback cases run.
    const ScopedEnv data("XDG_DATA_HOME", "/data/u");
    EXPECT_EQ(HomeTrashFolder(), "/data/u/Trash");
  }
  const ScopedEnv home("HOME", "/home/u");
  // nullopt unsets the variable and "relative" sets a path without a leading slash; both must give
  // the fallback.
  for (const std::optional<std::string>& data : {std::optional<std::string>(), std::optional<std::string>("relative")}) {
    const ScopedEnv unusable("XDG_DATA_HOME", data);
    EXPECT_EQ(HomeTrashFolder(), "/home/u/.local/share/Trash");
  }
}

// The trash folder of a mount, made in a temporary folder standing for its top folder.
TEST(TopdirTrashTest, ChoosesTheSharedOrTheOwnFolder) {
  // The test's real uid names the per-user folders .Trash-UID and .Trash/UID in every case.
  const uid_t uid = getuid();
  const std::string u = std::to_string(uid);
  struct Case {
    const char* name;
    std::function<void(const vastrel::testing::TempDir&)> setup;
    std::optional<std::string> expected;  // relative to the top folder
    std::vector<std::string> absent;      // what must not be made
  };
  // Sets the mode of the shared .Trash explicitly, so the umask does not decide the sticky and
  // write bits the choice depends on.
  const auto sharedTrash = [](const vastrel::testing::TempDir& top, unsigned mode) {
    top.MakeDir(".Trash");
    ASSERT_EQ(chmod(top.Path(".Trash").c_str(), mode), 0);
  };
  // Each case gives the expected folder, or nullopt for a refusal, and the paths that must stay
  // absent. These show that a passed-over candidate is neither created nor filled.
  const Case cases[] = {
      {"NoSharedTrashGivesTheOwnFolder", [](auto&) {}, ".Trash-" + u, {".Trash"}},
      {"StickySharedTrashGivesTheUsersFolderInIt",
       [&](auto& top) { sharedTrash(top, 01777); }, ".Trash/" + u, {".Trash-" + u}},
      {"SharedTrashWithoutStickyBitIsPassedOver",
       [&](auto& top) { sharedTrash(top, 0777); }, ".Trash-" + u, {".Trash/" + u}},
      {"SharedTrashThatIsALinkIsPassedOver",
       [&](auto& top) {
         top.MakeDir("elsewhere");
         ASSERT_EQ(chmod(top.Path("elsewhere").c_str(), 01777), 0);
         // The relative link resolves against the top folder to a sticky folder. Only the fact
         // that .Trash is a link rules it out.
         ASSERT_EQ(symlink("elsewhere", top.Path(".Trash").c_str()), 0);
       },
       ".Trash-" + u, {"elsewhere/" + u}},
      {"UsersFolderThatIsALinkIsPassedOver",
       [&](auto& top) {
         sharedTrash(top, 01777);
         top.MakeDir("elsewhere");
         // The target is relative to .Trash, so ../elsewhere points out of the shared trash. An
         // absent elsewhere/info shows nothing was made through the link.
         ASSERT_EQ(symlink("../elsewhere", top.Path(".Trash/" + u).c_str()), 0);
       },
       ".Trash-" + u, {"elsewhere/info"}},
      {"OwnFolderThatIsALinkIsRefused",
       [&](auto& top) {
         top.MakeDir("elsewhere");
         // A link as the own folder leaves no further candidate, so the result is nullopt and
         // nothing appears in the link's target.
         ASSERT_EQ(symlink("elsewhere", top.Path(".Trash-" + u).c_str()), 0);
       },
       std::nullopt, {"elsewhere/info", "elsewhere/files"}},
      {"OwnFolderThatIsAFileIsRefused", [&](auto& top) { top.MakeFile(".Trash-" + u); }, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh top folder for each case keeps the setups from seeing one another's folders.
    const vastrel::testing::TempDir top;
    c.setup(top);
    const auto trash = TopdirTrashFolder(top.path(), uid);
    ASSERT_EQ(trash.has_value(), c.expected.has_value());
    if (trash) {
      EXPECT_EQ(*trash, top.Path(*c.expected));
      // The chosen folder and its info and files subfolders must all exist with mode 0700.
      EXPECT_EQ(ModeOf(*trash), 0700u);
      EXPECT_EQ(ModeOf(*trash + "/info"), 0700u);
      EXPECT_EQ(ModeOf(*trash + "/files"), 0700u);
    }
    for (const std::string& absent : c.absent) EXPECT_FALSE(Exists(top.Path(absent))) << absent;
  }
}

// A folder named for another uid but owned by the test user is refused, and it is not given an
// info subfolder.
TEST(TopdirTrashTest, RefusesAFolderOfAnotherUser) {
  const vastrel::testing::TempDir top;
  const uid_t other = getuid() + 4242;
  top.MakeDir(".Trash-" + std::to_string(other));  // ours, not the other user's
  EXPECT_FALSE(TopdirTrashFolder(top.path(), other).has_value());
  EXPECT_FALSE(Exists(top.Path(".Trash-" + std::to_string(other) + "/info")));
}

// Drive C: is a temporary folder; the home trash lies in it, under a data folder of the
// test's own that does not exist yet.
class RecycleTest : public vastrel::testing::DriveCFixture {
 protected:
  // Paths under the home trash, which data_ places at data/Trash in the test folder.
  std::string Trash(const std::string& relative) const { return dir_.Path("data/Trash/" + relative); }
  std::string Info(const std::string& name) const { return Read(Trash("info/" + name + ".trashinfo")); }
  std::string ExpectedInfo(const std::string& name, const std::string& date) const {
    // The expected info file: the header, the percent-encoded resolved path of the original entry,
    // and the local deletion time, each line ending in LF.
    return "[Trash Info]\nPath=" + EncodeTrashPath(RealPath(dir_.path()) + "/" + name) + "\nDeletionDate=" + date + "\n";
  }

  // Points the home trash into the test folder. data is not made beforehand, so a test can check
  // whether the trash was created.
  ScopedEnv data_{"XDG_DATA_HOME", dir_.Path("data")};
  // The tests set confirms to the answers for the questions in order, then compare questions,
  // errors, steps and log with what was shown.
  ScriptedShellDialogs dialogs_;
};

TEST_F(RecycleTest, MovesIntoTheHomeTrashWithItsInfo) {
  // The DeletionDate is written in local time, so this fixed zone makes it comparable with the
  // dates taken around the call.
  const vastrel::testing::ScopedTimeZone zone("JST-9");
  const std::string name = "a b%日本.txt";
  Write(dir_.Path(name), "content");
  dialogs_.confirms = {true};

  // The dates before and after share one fixed-width form, so string comparison orders them the
  // same way as the times.
  const std::string before = TrashDeletionDate(time(nullptr));
  EXPECT_EQ(ShellDelete({Dos(name)}, true), 0);
  const std::string after = TrashDeletionDate(time(nullptr));

  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Move \"a b%日本.txt\" to the trash?"});
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_FALSE(Exists(dir_.Path(name)));
  EXPECT_EQ(Read(Trash("files/" + name)), "content");
  EXPECT_EQ(ModeOf(Trash("")), 0700u);
  // Exactly one info file, named after the entry with .trashinfo appended.
  EXPECT_EQ(Names(Trash("info")), std::vector<std::string>{name + ".trashinfo"});

  const std::string info = Info(name);
  const std::string encoded = "%E6%97%A5%E6%9C%AC";
  // The Path line encodes the raw name's bytes: the blank as %20, the percent sign as %25 and the
  // non-ASCII characters byte by byte.
  EXPECT_EQ(info.substr(0, info.find("DeletionDate=")),
            "[Trash Info]\nPath=" + EncodeTrashPath(RealPath(dir_.path())) + "/a%20b%25" + encoded + ".txt\n");
  // 13 skips "DeletionDate=", and 19 is the length of YYYY-MM-DDTHH:MM:SS.
  const std::string date = info.substr(info.find("DeletionDate=") + 13, 19);
  EXPECT_EQ(info, ExpectedInfo(name, date));
  EXPECT_GE(date, before);
  EXPECT_LE(date, after);
  // Index 10 is where the date part and the time part meet in that form.
  EXPECT_EQ(date[10], 'T');
}

TEST_F(RecycleTest, MovesAFolderWithEverythingInIt) {
  dir_.MakeDir("d");
  dir_.MakeDir("d/sub");
  Write(dir_.Path("d/sub/x"), "x");
  // The relative link inside the folder must arrive in the trash as a link with the same target,
  // not as a copy of x.
  ASSERT_EQ(symlink("sub/x", dir_.Path("d/link").c_str()), 0);
  dialogs_.confirms = {true};

  EXPECT_EQ(ShellDelete({Dos("d\\")}, true), 0);  // a trailing separator names the folder
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Move \"d\" to the trash?"});
  EXPECT_FALSE(Exists(dir_.Path("d")));
  EXPECT_EQ(Read(Trash("files/d/sub/x")), "x");
  EXPECT_EQ(std::filesystem::read_symlink(Trash("files/d/link")), "sub/x");
  // 19 characters cover the 13 of the header line and the 6 of "Path=/", so the recorded path is
  // absolute.
  EXPECT_EQ(Info("d").substr(0, 19), "[Trash Info]\nPath=/");
}

// info/NAME.trashinfo is taken exclusively: a name in use, by an info file or by a left-over
// entry without one, moves the entry on to NAME.2, NAME.3, ...; nothing there is touched.
TEST_F(RecycleTest, ClashingNamesTakeTheNextNumber) {
  ASSERT_EQ(ShellDelete({}, true), 0);  // nothing asked, nothing made
  EXPECT_TRUE(dialogs_.questions.empty());
  // The trash is made up front, so clashing entries can be planted in it.
  for (const char* folder : {"data", "data/Trash", "data/Trash/info", "data/Trash/files"}) dir_.MakeDir(folder);
  Write(Trash("info/a.txt.trashinfo"), "first");
  Write(Trash("files/a.txt"), "old");
  // files/a.txt.2 has no info file, yet its name counts as taken, so the new entry moves on to .3.
  Write(Trash("files/a.txt.2"), "left over");

  Write(dir_.Path("a.txt"), "new");
  dialogs_.confirms = {true};
  EXPECT_EQ(ShellDelete({Dos("a.txt")}, true), 0);

  // The older entries are left byte for byte as they were.
  EXPECT_EQ(Read(Trash("info/a.txt.trashinfo")), "first");
  EXPECT_EQ(Read(Trash("files/a.txt")), "old");
  EXPECT_EQ(Read(Trash("files/a.txt.2")), "left over");
  EXPECT_EQ(Read(Trash("files/a.txt.3")), "new");
  EXPECT_EQ(Names(Trash("info")), (std::vector<std::string>{"a.txt.3.trashinfo", "a.txt.trashinfo"}));
  const std::string info = Info("a.txt.3");
  // The clash changes only the name inside the trash; the recorded Path still names the original
  // a.txt.
  EXPECT_EQ(info.substr(0, info.find("DeletionDate=")),
            "[Trash Info]\nPath=" + EncodeTrashPath(RealPath(dir_.path()) + "/a.txt") + "\n");
}

TEST_F(RecycleTest, MoveIntoTrashNamesTheEntryItTook) {
  const vastrel::testing::ScopedTimeZone zone("JST-9");
  // A separate trash folder is passed in directly, so MoveIntoTrash is tested without the
  // home-trash lookup or any question.
  const vastrel::testing::TempDir trash;
  trash.MakeDir("info");
  trash.MakeDir("files");
  trash.MakeFile("info/f.trashinfo");
  dir_.MakeFile("f");
  std::string taken;
  // The arguments are the entry, the trash folder, the Path text (sub/f needs no encoding), the
  // deletion time, and the name taken as an out-parameter. f.trashinfo exists already, so f.2 is
  // taken.
  ASSERT_EQ(MoveIntoTrash(dir_.Path("f"), trash.path(), "sub/f", 1480554610, &taken), 0);
  EXPECT_EQ(taken, "f.2");
  EXPECT_TRUE(Exists(trash.Path("files/f.2")));
  EXPECT_EQ(Read(trash.Path("info/f.2.trashinfo")), "[Trash Info]\nPath=sub/f\nDeletionDate=2016-12-01T10:10:10\n");
}

// Without a trash that can take it, the entry is offered for deletion for good; "no" leaves it.
TEST_F(RecycleTest, WithoutATrashOffersToDeleteForGood) {
  dir_.MakeDir("data");
  // A file where the trash folder belongs means the trash cannot be made, which leads to the offer
  // to delete permanently.
  Write(dir_.Path("data/Trash"), "not a folder");
  Write(dir_.Path("a.txt"), "a");
  const std::string offer =
      "\"a.txt\" cannot be moved to the trash: the trash folder cannot be made (Not a directory). Delete it permanently?";

  // The first yes accepts the move and the no turns down the permanent deletion, giving a nonzero
  // result and an untouched file.
  dialogs_.confirms = {true, false};
  EXPECT_NE(ShellDelete({Dos("a.txt")}, true), 0);
  EXPECT_EQ(dialogs_.questions, (std::vector<std::string>{"Move \"a.txt\" to the trash?", offer}));
  EXPECT_EQ(Read(dir_.Path("a.txt")), "a");

  // With two yeses the file is deleted for good. The blocking file is left alone, and no error is
  // reported.
  dialogs_.confirms = {true, true};
  EXPECT_EQ(ShellDelete({Dos("a.txt")}, true), 0);
  EXPECT_EQ(dialogs_.questions.back(), offer);
  EXPECT_FALSE(Exists(dir_.Path("a.txt")));
  EXPECT_EQ(Read(dir_.Path("data/Trash")), "not a folder");
  EXPECT_TRUE(dialogs_.errors.empty());
}

// The folder that holds the trash cannot go into it.
TEST_F(RecycleTest, TheTrashCannotGoIntoItself) {
  // The trash already exists under data, the very folder chosen for deletion.
  for (const char* folder : {"data", "data/Trash", "data/Trash/info", "data/Trash/files"}) dir_.MakeDir(folder);
  // Yes to the move, then no to the offer to delete permanently.
  dialogs_.confirms = {true, false};
  EXPECT_NE(ShellDelete({Dos("data")}, true), 0);
  EXPECT_EQ(dialogs_.questions.back(),
            "\"data\" cannot be moved to the trash: the trash lies inside it. Delete it permanently?");
  // Nothing was put into the trash before the refusal.
  EXPECT_TRUE(Names(Trash("info")).empty());
  EXPECT_TRUE(Names(Trash("files")).empty());
}

// Adds a small tree to RecycleTest's setup: folder d holding x, plus a.txt and b.txt. Their
// contents show what survived.
class DeleteTest : public RecycleTest {
 protected:
  DeleteTest() {
    dir_.MakeDir("d");
    Write(dir_.Path("d/x"), "x");
    Write(dir_.Path("a.txt"), "a");
    Write(dir_.Path("b.txt"), "b");
  }
};

// Nothing goes without a "yes"; the question names the one entry or counts them.
TEST_F(DeleteTest, AsksFirstAndNoChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    bool recycle;
    const char* question;
  };
  // Every case is answered no. A lone folder deleted for good is described with everything in it,
  // and several paths are counted. SeveralForGood includes the relative b.txt, which still counts
  // as an item.
  const Case cases[] = {
      {"OneFileToTheTrash", {"C:\\a.txt"}, true, "Move \"a.txt\" to the trash?"},
      {"OneFileForGood", {"C:\\a.txt"}, false, "Delete \"a.txt\" permanently?"},
      {"OneFolderForGood", {"C:\\d"}, false, "Delete the folder \"d\" and everything in it permanently?"},
      {"SeveralToTheTrash", {"C:\\a.txt", "C:\\b.txt", "C:\\d"}, true, "Move 3 items to the trash?"},
      {"SeveralForGood", {"C:\\a.txt", "b.txt", "C:\\d"}, false, "Delete 3 items permanently?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.questions.clear();
    dialogs_.confirms = {false};
    EXPECT_NE(ShellDelete(c.paths, c.recycle), 0);
    EXPECT_EQ(dialogs_.questions, std::vector<std::string>{c.question});
    EXPECT_EQ(Read(dir_.Path("a.txt")), "a");
    EXPECT_EQ(Read(dir_.Path("b.txt")), "b");
    EXPECT_EQ(Read(dir_.Path("d/x")), "x");
    EXPECT_FALSE(Exists(dir_.Path("data")));  // not even the trash was made
  }
  EXPECT_TRUE(dialogs_.errors.empty());
  // Not even a progress step was shown, since the refusal comes before any work.
  EXPECT_TRUE(dialogs_.steps.empty());
}

// Deleting for good removes folders with everything in them, and links as links: what a
// link points to stays.
TEST_F(DeleteTest, DeletesForGoodWithoutFollowingLinks) {
  dir_.MakeDir("outside");
  Write(dir_.Path("outside/keep"), "keep");
  dir_.MakeDir("d/sub");
  // A relative link to a folder and an absolute link to a file inside d, plus a link given in the
  // list itself, all lead to outside.
  ASSERT_EQ(symlink("../outside", dir_.Path("d/sub/to-folder").c_str()), 0);
  ASSERT_EQ(symlink(dir_.Path("outside/keep").c_str(), dir_.Path("d/to-file").c_str()), 0);
  ASSERT_EQ(symlink("../outside", dir_.Path("link-to-outside").c_str()), 0);
  dialogs_.confirms = {true};

  EXPECT_EQ(ShellDelete({Dos("d"), Dos("link-to-outside"), Dos("a.txt")}, false), 0);
  EXPECT_FALSE(Exists(dir_.Path("d")));
  EXPECT_FALSE(Exists(dir_.Path("link-to-outside")));
  EXPECT_FALSE(Exists(dir_.Path("a.txt")));
  EXPECT_EQ(Read(dir_.Path("outside/keep")), "keep");
  EXPECT_EQ(Read(dir_.Path("b.txt")), "b");
  EXPECT_FALSE(Exists(dir_.Path("data")));

  // One step per entry (d, x, sub, to-folder, to-file, the link, a.txt), then the end.
  ASSERT_EQ(dialogs_.steps.size(), 8u);
  // Step i reports i entries done before the next begins, so the counts run from 0 to 6. The first
  // step names the first listed path.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(dialogs_.steps[i].done, static_cast<int>(i));
  EXPECT_EQ(dialogs_.steps[0].text, "C:\\d");
  EXPECT_EQ(dialogs_.steps.back().done, 7);
  // The closing step reports all 7 entries as done.
  EXPECT_EQ(dialogs_.steps.back().total, 7);
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Each entry that cannot go is reported; the others go. A drive's root is never deleted.
TEST_F(DeleteTest, ReportsWhatCannotGo) {
  dialogs_.confirms = {true};
  // A missing entry, a drive root, a drive not in the table, and one entry that can go. Only the
  // last is asked about and deleted, and the others make the result nonzero.
  EXPECT_NE(ShellDelete({Dos("missing"), "C:\\", "Q:\\x", Dos("a.txt")}, false), 0);
  EXPECT_EQ(dialogs_.errors, (std::vector<std::string>{
                                 "Cannot delete \"missing\": No such file or directory.",
                                 "Cannot delete \"C:\\\": it is the root of a drive.",
                                 "Cannot delete \"Q:\\x\": the drive does not exist.",
                             }));
  // Only the entry that passed the checks is asked about, so the question names a.txt instead of
  // counting 4 items.
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Delete \"a.txt\" permanently?"});
  EXPECT_FALSE(Exists(dir_.Path("a.txt")));
  EXPECT_EQ(Read(dir_.Path("d/x")), "x");

  dialogs_.questions.clear();
  // When no entry passes the checks, nothing is asked at all.
  EXPECT_NE(ShellDelete({"C:\\"}, false), 0);
  EXPECT_TRUE(dialogs_.questions.empty());
  EXPECT_EQ(Read(dir_.Path("b.txt")), "b");
}

// An entry inside another one of the list goes with it, without a report.
TEST_F(DeleteTest, EntriesInsideOthersGoWithThem) {
  dialogs_.confirms = {true};
  // The repeated d and the d\x inside it fold into one entry, so the question names d alone.
  EXPECT_EQ(ShellDelete({Dos("d\\x"), Dos("d"), Dos("d")}, true), 0);
  EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Move \"d\" to the trash?"});
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(Read(Trash("files/d/x")), "x");
}

// Cancel in the progress stops at once: what is not yet deleted stays, nothing more is said.
TEST_F(DeleteTest, CancelInTheProgressStops) {
  dialogs_.confirms = {true};
  dialogs_.cancelAtStep = 2;
  EXPECT_NE(ShellDelete({Dos("a.txt"), Dos("b.txt"), Dos("d")}, false), 0);
  EXPECT_FALSE(Exists(dir_.Path("a.txt")));
  EXPECT_EQ(Read(dir_.Path("b.txt")), "b");
  EXPECT_EQ(Read(dir_.Path("d/x")), "x");
  // The stop comes at the report 1/4, after a.txt is gone and before b.txt. The total of 4 counts
  // a.txt, b.txt, d and x.
  EXPECT_EQ(dialogs_.log.back(), "progress: 1/4");
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace vastrel::platform
