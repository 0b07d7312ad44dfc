// Shell file operations with the shell's own reports, questions and progress, all through
// the shell dialogs.
//
// Rename: within one folder only; never replaces an existing entry (renameat2 with
// RENAME_NOREPLACE), while a change of letter case alone is a plain rename.
// Delete and recycle: always asked first; recycle moves into the freedesktop Trash.
// Copy: folders recursively, last write times kept, an existing target asked about.
#pragma once

#include <string>
#include <vector>

namespace vastrel::platform {

// Renames the entry at the DOS path `from` to the DOS path `to` in the same folder.
// 0 on success; non-zero (an errno value) after the problem was reported.
int ShellRename(const std::string& from, const std::string& to);

// Moves the entries at DOS paths to the trash (recycle) or deletes them for good, after the
// user agreed. 0 when every entry was done; non-zero when the user declined or cancelled, or
// anything failed (each failure reported).
int ShellDelete(const std::vector<std::string>& paths, bool recycle);

// Copies the entries at DOS paths into the folder at a DOS path. 0 on success; non-zero when
// the user cancelled or anything failed (each failure reported).
int ShellCopy(const std::vector<std::string>& sources, const std::string& targetFolder);

}  // namespace vastrel::platform
