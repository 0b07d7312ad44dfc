// Copy: entries into a folder (copytree.h does the copying). A taken name is asked about;
// an entry copied into its own folder gets the name "name - コピー" ("a - コピー.txt",
// then "a - コピー (2).txt", ...). A folder is never copied into itself or below itself.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/codepage.h"
#include "platform/copytree.h"
#include "platform/filetree.h"
#include "platform/mountinfo.h"
#include "platform/shelldialogs.h"
#include "platform/shellentry.h"
#include "platform/shellops.h"
#include "platform/uniquefd.h"

namespace vastrel::platform {
namespace {

// Resolves links and "." / ".." parts through realpath, whose buffer the unique_ptr frees. Any
// failure, such as a missing entry or no access, gives the empty string, and callers treat that as
// "no folder".
std::string RealPath(const std::string& posixPath) {
  const std::unique_ptr<char, decltype(&free)> real(realpath(posixPath.c_str(), nullptr), &free);
  return real ? std::string(real.get()) : std::string();
}

// One entry to copy. Collect gathers every Source before anything is copied, so Run can add up all
// steps first and progress has a fixed total.
struct Source {
  ShellEntry entry;
  UniqueFd folder;  // the folder holding it
  bool isFolder = false;
  bool sameFolder = false;  // it lies in the target folder already
  // How many progress steps this entry takes; Collect makes it at least 1.
  std::size_t steps = 0;
};

class Copy {
 public:
  Copy() : ui_(CurrentShellDialogs()) {}

  // A target that cannot be opened ends the run at once. A bad source is reported and skipped, and
  // the others are still copied. result_ keeps the first errno, so one failure makes the whole
  // return non-zero.
  int Run(const std::vector<std::string>& sources, const std::string& targetFolder) {
    if (!OpenTarget(targetFolder)) return result_;
    Collect(sources);
    for (const Source& s : sources_) total_ += s.steps;
    for (Source& s : sources_) {
      switch (CopyOne(s)) {
        case Outcome::Stopped:
          // Stopped means CopyTree returned false, which is taken as the user cancelling through
          // Progress, so the dialogs are not called again.
          return ECANCELED;  // cancelled through the progress: nothing more is said
        case Outcome::Cancelled:
          // Cancelled comes from the overwrite question. Progress is closed here with done ==
          // total, as the dialogs expect one final call.
          ui_.Progress(std::string(), static_cast<int>(total_), static_cast<int>(total_));
          return ECANCELED;
        case Outcome::Done:
          break;
      }
    }
    // With no usable sources total_ is 0, and no closing progress call is made.
    if (total_ > 0) ui_.Progress(std::string(), static_cast<int>(total_), static_cast<int>(total_));
    return result_;
  }

 private:
  // Done covers copied, skipped and refused entries alike; only the other two end the run.
  enum class Outcome { Done, Cancelled, Stopped };

  // Every failure is shown, but only the first error code becomes the result.
  void Fail(int error, const std::string& text) {
    ui_.Error(text);
    if (result_ == 0) result_ = error;
  }

  bool OpenTarget(const std::string& targetFolder) {
    auto target = ResolveShellEntry(targetFolder);
    if (!target) {
      Fail(ENOENT, "Cannot copy to " + Quoted(targetFolder) + ": the drive does not exist.");
      return false;
    }
    target_ = std::move(*target);
    targetReal_ = RealPath(target_.posix);
    // The real path is opened, not target_.posix, so targetFd_, targetSt_ and targetReal_ all
    // describe the one folder that Collect compares against. An empty real path gives fd -1 and
    // takes the failure branch.
    targetFd_.Reset(targetReal_.empty() ? -1 : OpenFolderAt(AT_FDCWD, targetReal_.c_str()));
    if (!targetFd_ || fstat(targetFd_.get(), &targetSt_) != 0) {
      const int error = errno;
      Fail(error, "Cannot copy to " + Quoted(target_.dos) + ": " + ErrorText(error) + ".");
      return false;
    }
    return true;
  }

  void Collect(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      auto entry = ResolveShellEntry(path);
      if (!entry) {
        Fail(ENOENT, "Cannot copy " + Quoted(path) + ": the drive does not exist.");
        continue;
      }
      // An empty name marks a drive root such as "C:\", which has no parent folder to copy from.
      if (entry->name.empty()) {
        Fail(EINVAL, "Cannot copy " + Quoted(entry->dos) + ": it is the root of a drive.");
        continue;
      }
      // The parent keeps its trailing slash: "/x/a" gives "/x/", which realpath then turns into
      // the canonical folder.
      const std::string parent = entry->posix.substr(0, entry->posix.rfind('/') + 1);
      Source s{std::move(*entry), UniqueFd(OpenFolderAt(AT_FDCWD, RealPath(parent).c_str()))};
      // AT_SYMLINK_NOFOLLOW looks at the entry itself, so a link to a folder has isFolder false.
      struct stat st {}, folderSt {};
      if (!s.folder || fstat(s.folder.get(), &folderSt) != 0 ||
          fstatat(s.folder.get(), s.entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        Fail(error, "Cannot copy " + Quoted(s.entry.name) + ": " + ErrorText(error) + ".");
        continue;
      }
      s.isFolder = S_ISDIR(st.st_mode);
      // Device and inode are compared rather than paths, so the target reached through another
      // path or a link still counts as the same folder.
      s.sameFolder = folderSt.st_dev == targetSt_.st_dev && folderSt.st_ino == targetSt_.st_ino;
      // This refuses a target that is the source folder itself or lies below it. For example,
      // copying "/x/d" into "/x/d/sub" would keep copying its own copies.
      if (s.isFolder && IsPathUnder(targetReal_, RealPath(s.entry.posix))) {
        Fail(EINVAL, "Cannot copy the folder " + Quoted(s.entry.name) + " into itself.");
        continue;
      }
      s.steps = std::max<std::size_t>(1, CountTree(s.entry.posix));
      sources_.push_back(std::move(s));
    }
  }

  // "a - コピー.txt", then "a - コピー (2).txt", ...: the first name not taken in the target.
  std::string CopyName(const Source& s) const {
    const std::string& name = s.entry.name;
    // A folder keeps its whole name as stem. For a file, the last dot splits off the extension.
    const std::size_t dot = s.isFolder ? std::string::npos : name.rfind('.');
    // A dot at position 0 is no extension: ".bashrc" becomes ".bashrc - コピー".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    const std::string copy = stem + FromUtf8(" - コピー");
    for (int n = 1;; ++n) {
      // For "a.txt": stem "a", extension ".txt". n = 1 gives "a - コピー.txt", n = 2 gives "a - コピー
      // (2).txt", and so on.
      const std::string candidate = copy + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + extension;
      struct stat st {};
      // A candidate counts as free only when fstatat fails with ENOENT. Links are not followed, so
      // a dangling link still holds its name.
      if (fstatat(targetFd_.get(), candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return candidate;
    }
  }

  Outcome CopyOne(const Source& s) {
    std::string targetName = s.entry.name;
    bool replace = false;
    struct stat existing {};
    // In its own folder the copy always gets a fresh name, so nothing is asked.
    if (s.sameFolder) {
      targetName = CopyName(s);
    } else if (fstatat(targetFd_.get(), targetName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
      const bool existingFolder = S_ISDIR(existing.st_mode);
      struct stat source {};
      // The same device and inode means the target already is the source, for example through a
      // linked folder. Copying would read and write one file.
      if (fstatat(s.folder.get(), s.entry.name.c_str(), &source, AT_SYMLINK_NOFOLLOW) == 0 &&
          source.st_dev == existing.st_dev && source.st_ino == existing.st_ino) {
        Fail(EINVAL, "Cannot copy " + Quoted(s.entry.name) + " onto itself.");
        // A refused or skipped entry adds its steps to done_, so later progress still lines up
        // with total_.
        done_ += s.steps;
        return Outcome::Done;
      }
      // A file never replaces a folder, nor a folder a file; the pair is reported and left alone.
      if (existingFolder != s.isFolder) {
        Fail(EEXIST, "Cannot copy " + Quoted(s.entry.name) + ": " + (existingFolder ? "a folder" : "a file") +
                         " of that name is in " + Quoted(target_.dos) + ".");
        done_ += s.steps;
        return Outcome::Done;
      }
      const std::string question =
          s.isFolder ? "The folder " + Quoted(targetName) + " already exists in " + Quoted(target_.dos) +
                           ". Copy into it, overwriting the files of the same names?"
                     : Quoted(targetName) + " already exists in " + Quoted(target_.dos) + ". Overwrite it?";
      switch (ui_.AskOverwrite(question)) {
        case OverwriteAnswer::Overwrite:
          replace = true;
          break;
        case OverwriteAnswer::Skip:
          done_ += s.steps;
          return Outcome::Done;
        case OverwriteAnswer::Cancel:
          return Outcome::Cancelled;
      }
    }

    // The DOS folder of the entry with its separator: "C:\x\a" with name "a" gives "C:\x\". Each
    // progress text is this prefix plus the relative path.
    const std::string folderDos = s.entry.dos.substr(0, s.entry.dos.size() - s.entry.name.size());
    CopyCallbacks callbacks;
    callbacks.step = [&](const std::string& relative) {
      // With total_ 3 the steps report done as 0, 1, 2, and any extra step stays at 2. Run's
      // closing call alone reports 3 of 3. CopyOne only runs when a source exists, so total_ is at
      // least 1 here.
      const int done = static_cast<int>(std::min(done_, total_ - 1));  // the end is said once, at the end
      ++done_;
      return ui_.Progress(folderDos + DosRelative(relative), done, static_cast<int>(total_));
    };
    callbacks.failed = [&](const std::string& relative, const std::string& why) {
      // Failures inside the tree are reported one by one with EIO as their code.
      Fail(EIO, "Cannot copy " + Quoted(DosRelative(relative)) + ": " + why + ".");
    };
    return CopyTree(s.folder.get(), s.entry.name, targetFd_.get(), targetName, replace, callbacks) ? Outcome::Done
                                                                                                   : Outcome::Stopped;
  }

  ShellDialogs& ui_;
  ShellEntry target_;
  UniqueFd targetFd_;
  // Device and inode of the target folder, filled by OpenTarget and compared in Collect.
  struct stat targetSt_ {};
  std::string targetReal_;
  std::vector<Source> sources_;
  // Steps of all collected sources, and the steps passed so far, in progress units.
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  int result_ = 0;
};

}  // namespace

// Each call builds a fresh Copy, so no state carries over. The dialogs used are the ones in force
// when it is constructed.
int ShellCopy(const std::vector<std::string>& sources, const std::string& targetFolder) {
  return Copy().Run(sources, targetFolder);
}

}  // namespace vastrel::platform
