// Shortcut files, written as freedesktop desktop entries.
//
// A shortcut is the link name + ".desktop", mode 0755, holding the group [Desktop Entry]
// with Type=Application, Name= the link name, Exec=, Path= the working folder and Icon=.
// Exec runs the target itself when it is an executable file, else "xdg-open" with the
// target, so that a document or a folder opens in the desktop's default program for it.
// A program whose path holds a "%" is started as /bin/sh -c 'exec "$0"' with the path as
// $0: GIO looks for the program named in Exec before undoing "%%" and would refuse the entry.
//
// Exec quoting: an argument that holds a reserved character (blank, tab, newline, " ' \ > <
// ~ | & ; $ * ? # ( ) `) is put in double quotes, and inside them " ` $ \ get a backslash;
// every % becomes %%. Then the escapes of a string value apply to every value: \\ for a
// backslash, \n \t \r for those controls, \s for a leading blank. So any target reaches the
// program as one literal argument, and no launcher ever hands it to a shell unquoted.
//
// Values of a desktop entry are UTF-8: the link name is converted from the code page, and
// a target or working folder whose bytes are no UTF-8 cannot be written (false). Icon= is
// the generic icon name of the target's content type (folder, text-x-generic,
// application-x-executable, ...), names every icon theme carries.
#pragma once

#include <string>
#include <string_view>

namespace vastrel::platform {

// The file name extension of a shortcut on Linux (".lnk" on the system the program models).
inline constexpr std::string_view kShortcutExtension = ".desktop";

// An argument as it stands in an Exec value before the value escapes.
std::string QuoteExecArgument(std::string_view arg);

// Writes the desktop entry at entryPath (replacing a file there) for a target; all paths are
// POSIX, workingFolder may be empty (no Path= line). False when it cannot be written.
bool WriteDesktopEntry(const std::string& entryPath, std::string_view linkName, const std::string& target,
                       const std::string& workingFolder);

// WriteDesktopEntry for DOS paths: false when one of them has no POSIX form.
bool SaveShortcut(const std::string& dosLink, std::string_view linkName, const std::string& dosTarget,
                  const std::string& dosWorkingFolder);

// Deletes the shortcut file at a DOS path (unlink; a folder is not deleted).
bool RemoveShortcut(const std::string& dosLink);

}  // namespace vastrel::platform
