// Shell file operations with the shell's own reports.
//
// Rename: within one folder only; never replaces an existing entry (renameat2 with
// RENAME_NOREPLACE), while a change of letter case alone is a plain rename. Problems are
// reported through the shell dialogs.
#pragma once

#include <string>

namespace vastrel::platform {

// Renames the entry at the DOS path `from` to the DOS path `to` in the same folder.
// 0 on success; non-zero (an errno value) after the problem was reported.
int ShellRename(const std::string& from, const std::string& to);

}  // namespace vastrel::platform
