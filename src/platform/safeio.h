// Small POSIX helpers of the shell operations: writing a whole buffer, and a rename that
// never replaces what is at the target.
#pragma once

#include <string_view>

namespace vastrel::platform {

// Writes all of data to fd (retrying short and interrupted writes); false on a failure.
bool WriteAll(int fd, std::string_view data);

// Renames `from` of folder fromDir to `to` of folder toDir unless an entry is there already:
// renameat2 with RENAME_NOREPLACE, or where a file system lacks the flag, a look first and a
// plain rename. 0 or an errno value (EEXIST when the target is taken).
int RenameNoReplace(int fromDir, const char* from, int toDir, const char* to);

}  // namespace vastrel::platform
