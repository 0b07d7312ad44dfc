// A tree of everything a file system can hold that a listing or a search might trip over.
// Every listing, Whereis and Grep must finish, and every entry shown must be the entry its
// path addresses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "grep/grthread.h"
#include "listing/searchrecs.h"
#include "platform/filemeta.h"
#include "platform/findfile.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "whereis/whthread.h"

namespace vastrel {
namespace {

constexpr int kDepth = 1000;

class AdversarialTreeTest : public testing::DriveCFixture {
 protected:
  AdversarialTreeTest() {
    dir_.MakeDir("t");
    for (const std::string& name : {std::string("new\nline"), std::string("a:b"), std::string("\xff\xfe bad utf-8"),
                                   std::string(255, 'n'), std::string("back\\slash"), std::string("sp ace")})
      Write("t/" + name, "needle " + name);
    dir_.MakeDir("t/x");
    Write("t/x/y", "the shown y");
    Write("t/x\\y", "needle: the hidden one");  // in DOS form it would read as x\y
    // A chain of folders 1,000 deep, made relative to each parent.
    int fd = open(dir_.Path("t").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < kDepth; ++i) {
      mkdirat(fd, "d", 0755);
      const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(fd);
      fd = next;
    }
    const int leaf = openat(fd, "deepest.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_EQ(write(leaf, "needle", 6), 6);
    close(leaf);
    close(fd);
    EXPECT_EQ(symlink("..", dir_.Path("t/loop").c_str()), 0);
    EXPECT_EQ(symlink("/", dir_.Path("t/root").c_str()), 0);
    EXPECT_EQ(mkfifo(dir_.Path("t/fifo").c_str(), 0644), 0);
    MakeSocket(dir_.Path("t/sock"));
    dir_.MakeDir("t/locked");
    Write("t/locked/inside", "needle");
    chmod(dir_.Path("t/locked").c_str(), 0);
    Write("t/unreadable", "needle");
    chmod(dir_.Path("t/unreadable").c_str(), 0);
  }
  ~AdversarialTreeTest() override {
    if (socket_ >= 0) close(socket_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_.Path(relative), std::ios::binary) << text;
  }
  void MakeSocket(const std::string& path) {
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  // Lists a folder and every folder below it (links not entered); checks each record
  // against what its path addresses; returns the number of folders listed.
  int ListAll(const std::string& folder, std::string& problems) {
    TSearchRecs recs;
    recs.SetPath(folder + "\\*.*");
    int folders = 1;
    TSearchRec rec;
    for (int i = 0; i < recs.Count(); ++i) {
      recs.GetRec(i, rec);
      const std::string path = folder + "\\" + rec.Name;
      platform::FindFile find;
      TSearchRec again;
      if (!find.First(path, platform::faAnyFile, again) || again.Name != rec.Name ||
          again.FindData.nFileSizeLow != rec.FindData.nFileSizeLow)
        problems += "addresses another entry: " + path + "\n";
      const auto posix = platform::DosToPosix(path);
      struct stat st {};
      if (posix && lstat(posix->c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && (rec.Attr & platform::faDirectory))
        folders += ListAll(path, problems);
    }
    return folders;
  }

  int socket_ = -1;
};

TEST_F(AdversarialTreeTest, ListingsAndSearchesFinishAndAddressWhatTheyShow) {
  std::string problems;
  const int folders = ListAll("C:\\t", problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(folders, 1 + 1 + 1 + kDepth);  // t, x, locked and the chain

  TSearchRecs top;
  top.SetPath("C:\\t\\*.*");
  EXPECT_EQ(top.IndexOfName("back\\slash"), -1);  // no DOS form: never shown
  EXPECT_EQ(top.IndexOfName("x\\y"), -1);
  EXPECT_GE(top.IndexOfName("new\nline"), 0);
  EXPECT_GE(top.IndexOfName(std::string(255, 'n')), 0);

  TWhereisThread whereis("*", "C:\\t", 3, true);
  whereis.Execute();
  const std::string names = whereis.FResult();
  EXPECT_NE(names.find("C:\\t\\d\\d\\d"), std::string::npos);
  EXPECT_EQ(names.find("slash"), std::string::npos);
  EXPECT_EQ(names.find("\\loop\\"), std::string::npos);  // links are listed, never entered
  EXPECT_EQ(names.find("\\root\\"), std::string::npos);

  // A file that grows while Grep reads the tree.
  std::atomic<bool> stop{false};
  std::thread grower([&] {
    std::ofstream out(dir_.Path("t/grow.txt"), std::ios::binary);
    while (!stop) out << std::string(4096, 'g') << std::flush;
  });
  TGrepThread grep("needle", "C:\\t", "*.*", true, false);
  grep.Execute();
  stop = true;
  grower.join();
  const std::string found = grep.FResult();
  EXPECT_NE(found.find("deepest.txt"), std::string::npos);
  EXPECT_NE(found.find("C:\\t\\new\nline\r\n"), std::string::npos);
  EXPECT_EQ(found.find("hidden"), std::string::npos);
  EXPECT_EQ(found.find("x\\y"), std::string::npos);  // the shown y holds no needle
}

TEST_F(AdversarialTreeTest, UnreadableEntriesAreSkippedWhenPermissionsHold) {
  const std::string out = testing::WithFilePermissionsEnforced([] {
    TSearchRecs locked;
    locked.SetPath("C:\\t\\locked\\*.*");
    TGrepThread grep("needle", "C:\\t", "*.*", true, false);
    grep.Execute();
    const std::string& found = grep.FResult();
    std::string result = std::to_string(locked.Count());
    if (found.find("unreadable") != std::string::npos) result += " unreadable-found";
    if (found.find("inside") != std::string::npos) result += " inside-found";
    if (found.find("deepest") == std::string::npos) result += " deepest-missing";
    return result;
  });
  EXPECT_EQ(out, "0");
}

}  // namespace
}  // namespace vastrel
