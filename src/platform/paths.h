// DOS paths over POSIX paths.
//
// "X:\a\b" is the mount point of drive X joined with "a/b"; "X:" and "X:\" are the mount
// point. A POSIX path maps back through the drive whose mount point is its longest prefix.
// A Linux name holding a backslash byte (one that is not a trail byte) has no DOS form.
// Drive letters are read without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::platform {

// The POSIX path of an absolute DOS path ("X:\..." or "X:"); nothing when there is no drive X.
std::optional<std::string> DosToPosix(std::string_view dosPath);

// The DOS path of an absolute POSIX path; nothing when no drive holds it or a name has a backslash.
std::optional<std::string> PosixToDos(std::string_view posixPath);

// The process's current directory in DOS form; empty when it has none.
std::string CurrentDirectory();

// The absolute DOS form of a path against the current directory ("." and ".." resolved,
// a trailing separator kept). UNC paths ("\\server\share") stay UNC. Empty when impossible.
std::string ExpandFileName(std::string_view path);

// Whether a DOS path names an existing folder (links followed).
bool DirectoryExists(std::string_view dosPath);

// Whether a DOS path names an existing entry that is not a folder (links followed).
bool FileExists(std::string_view dosPath);

}  // namespace vastrel::platform
