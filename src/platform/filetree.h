// Walking a tree of entries at a POSIX path without following symbolic links: counting its
// entries, and removing it for good.
//
// On Linux "delete for good" is unlink / rmdir from the bottom up. A link is removed itself,
// never what it points to, and a walk never enters a folder that is the root of another
// mount (that folder is reported busy and stays, with everything in it).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::platform {

// Opens the folder `name` of the folder dirFd (or AT_FDCWD) without following a link; -1
// with errno set when it is no folder.
int OpenFolderAt(int dirFd, const char* name);

// The names in an open folder but "." and "..", read in full (the descriptor stays open).
std::vector<std::string> ReadFolderNames(int folderFd);

// The number of entries at and below a POSIX path: the entry itself, and for a folder
// everything in it (a link counts once). 0 when nothing is there.
std::size_t CountTree(const std::string& posixPath);

// Whether the entry at a POSIX path (links not followed) is the root of a mount.
bool IsMountRoot(const std::string& posixPath);

struct RemoveTreeResult {
  int error = 0;         // the first failure's errno value; 0 when everything went
  std::string failed;    // that entry, relative to the parent of the path given ("d/sub/x")
  bool stopped = false;  // the step callback said stop
};

// Removes the entry at a POSIX path with everything below it. Entries that cannot go are
// left and the walk goes on with the others. `step` (optional) is called with each entry's
// relative path before it is handled; false stops the walk there.
RemoveTreeResult RemoveTree(const std::string& posixPath,
                            const std::function<bool(const std::string&)>& step = {});

}  // namespace vastrel::platform
