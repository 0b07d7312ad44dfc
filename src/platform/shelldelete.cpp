// Delete and recycle: on Linux, unlink / rmdir from the bottom up, or a move into the
// freedesktop Trash (trash.h). The user is always asked first; where no trash can take an
// entry the user is asked again, whether to delete it for good.
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>

#include "platform/filetree.h"
#include "platform/mountinfo.h"
#include "platform/shelldialogs.h"
#include "platform/shellentry.h"
#include "platform/shellops.h"
#include "platform/trash.h"

namespace vastrel::platform {
namespace {

struct Target {
  ShellEntry entry;
  bool folder = false;
};

class Deletion {
 public:
  explicit Deletion(bool recycle) : recycle_(recycle), ui_(CurrentShellDialogs()) {}

  int Run(const std::vector<std::string>& paths) {
    Collect(paths);
    if (targets_.empty()) return result_;
    if (!ui_.Confirm(Question())) return ECANCELED;
    total_ = 0;
    for (const Target& t : targets_) total_ += recycle_ ? 1 : std::max<std::size_t>(1, CountTree(t.entry.posix));
    for (const Target& t : targets_)
      if (!(recycle_ ? Recycle(t) : Remove(t, true))) return ECANCELED;
    ui_.Progress(std::string(), static_cast<int>(total_), static_cast<int>(total_));
    return result_;
  }

 private:
  void Fail(int error, const std::string& text) {
    ui_.Error(text);
    if (result_ == 0) result_ = error;
  }

  // The entries that can be asked about; the others are reported. An entry that lies in
  // another one of the list goes with that one.
  void Collect(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      const auto entry = ResolveShellEntry(path);
      if (!entry) {
        Fail(ENOENT, "Cannot delete " + Quoted(path) + ": the drive does not exist.");
        continue;
      }
      struct stat st {};
      if (entry->name.empty()) {
        Fail(EBUSY, "Cannot delete " + Quoted(entry->dos) + ": it is the root of a drive.");
      } else if (lstat(entry->posix.c_str(), &st) != 0) {
        const int error = errno;
        Fail(error, "Cannot delete " + Quoted(entry->name) + ": " + ErrorText(error) + ".");
      } else if (IsMountRoot(entry->posix)) {
        Fail(EBUSY, "Cannot delete " + Quoted(entry->name) + ": another file system is mounted there.");
      } else {
        targets_.push_back({*entry, S_ISDIR(st.st_mode)});
      }
    }
    std::vector<bool> inAnother(targets_.size(), false);
    for (std::size_t i = 0; i < targets_.size(); ++i)
      for (std::size_t j = 0; j < targets_.size(); ++j) {
        const std::string& mine = targets_[i].entry.posix;
        const std::string& other = targets_[j].entry.posix;
        if (j != i && IsPathUnder(mine, other) && (mine != other || j < i)) inAnother[i] = true;
      }
    std::vector<Target> kept;
    for (std::size_t i = 0; i < targets_.size(); ++i)
      if (!inAnother[i]) kept.push_back(std::move(targets_[i]));
    targets_ = std::move(kept);
  }

  std::string Question() const {
    if (targets_.size() > 1) {
      const std::string n = std::to_string(targets_.size());
      return recycle_ ? "Move " + n + " items to the trash?" : "Delete " + n + " items permanently?";
    }
    const Target& t = targets_.front();
    if (recycle_) return "Move " + Quoted(t.entry.name) + " to the trash?";
    if (t.folder) return "Delete the folder " + Quoted(t.entry.name) + " and everything in it permanently?";
    return "Delete " + Quoted(t.entry.name) + " permanently?";
  }

  bool Step(const std::string& text) {
    const int done = static_cast<int>(std::min(done_, total_ - 1));  // the end is said once, at the end
    ++done_;
    return ui_.Progress(text, done, static_cast<int>(total_));
  }

  // False when the user cancelled.
  bool Recycle(const Target& t) {
    if (!Step(t.entry.dos)) return false;
    const TrashResult moved = MoveToTrash(t.entry.posix);
    if (moved.error == 0) return true;
    struct stat st {};
    if (lstat(t.entry.posix.c_str(), &st) != 0) {
      Fail(moved.error, "Cannot move " + Quoted(t.entry.name) + " to the trash: " + moved.reason + ".");
      return true;
    }
    if (!ui_.Confirm(Quoted(t.entry.name) + " cannot be moved to the trash: " + moved.reason +
                     ". Delete it permanently?")) {
      if (result_ == 0) result_ = ECANCELED;  // left where it is
      return true;
    }
    return Remove(t, false);
  }

  // False when the user cancelled.
  bool Remove(const Target& t, bool withProgress) {
    const std::string folder = t.entry.dos.substr(0, t.entry.dos.size() - t.entry.name.size());
    const RemoveTreeResult removed = RemoveTree(t.entry.posix, [&](const std::string& relative) {
      return !withProgress || Step(folder + DosRelative(relative));
    });
    if (removed.stopped) return false;
    if (removed.error != 0)
      Fail(removed.error, "Cannot delete " + Quoted(DosRelative(removed.failed)) + ": " + ErrorText(removed.error) + ".");
    return true;
  }

  const bool recycle_;
  ShellDialogs& ui_;
  std::vector<Target> targets_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  int result_ = 0;
};

}  // namespace

int ShellDelete(const std::vector<std::string>& paths, bool recycle) { return Deletion(recycle).Run(paths); }

}  // namespace vastrel::platform
