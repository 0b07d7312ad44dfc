// The freedesktop Trash (version 1.0): what "move to the recycle bin" means on Linux.
//
// An entry goes into the home trash, $XDG_DATA_HOME/Trash (default ~/.local/share/Trash),
// when it lies on the same file system as that folder; otherwise into the trash of its mount
// (top folder $topdir): $topdir/.Trash/$uid when $topdir/.Trash is a real folder (not a
// link) with the sticky bit, else $topdir/.Trash-$uid. Missing trash folders are made with
// mode 0700; an existing $uid folder must be a real folder owned by the user.
//
// info/NAME.trashinfo is made first, exclusively (on a clash NAME.2, NAME.3, ... are tried,
// with the same name under files/); it holds Path= (percent-encoded; absolute for the home
// trash, relative to $topdir for a mount's trash) and DeletionDate= (local time). Then the
// entry is renamed to files/NAME without replacing anything there; if that fails the info
// file goes again. Entries are never copied: one that no trash on its file system can take
// stays where it is.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::platform {

// The Path= form of a path: bytes other than ASCII letters, digits and "-._~/" as %XX.
std::string EncodeTrashPath(std::string_view path);

// The DeletionDate= form of a moment: local time as YYYY-MM-DDThh:mm:ss.
std::string TrashDeletionDate(time_t when);

// The home trash folder (made or not); "" when neither XDG_DATA_HOME nor HOME is absolute.
std::string HomeTrashFolder();

// The trash folder of the mount with top folder `topdir` for user `uid`, with its info and
// files folders, made where missing; nothing when no such folder can be used.
std::optional<std::string> TopdirTrashFolder(const std::string& topdir, uid_t uid);

// Moves the entry at a POSIX path into the trash folder `trash` (whose info and files
// folders exist), recording `recordedPath` as Path= and `when` as DeletionDate=. 0 or an
// errno value; `trashedName` gets the name it took under files/.
int MoveIntoTrash(const std::string& posixPath, const std::string& trash, const std::string& recordedPath,
                  time_t when, std::string* trashedName = nullptr);

struct TrashResult {
  int error = 0;       // 0 when the entry is in the trash
  std::string reason;  // why not, for the user (English, in the system code page)
};

// Moves the entry at a POSIX path (links not followed) into the trash for it.
TrashResult MoveToTrash(const std::string& posixPath);

}  // namespace vastrel::platform
