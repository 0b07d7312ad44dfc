// Opening an entry with the desktop's default application, and starting a program.
//
// "Open" asks GIO for the default application of the entry's content type and launches it
// with the entry; a folder goes to the desktop's file manager the same way. A program file
// (an ELF executable or library) is never handed over: it counts as having no association.
// A program is started directly with its arguments, never through a shell; its parameter
// string is split by the Windows command-line rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::platform {

inline constexpr int kShellOk = 0;
inline constexpr int kShellFailed = 2;
inline constexpr int kShellNoAssociation = 31;

// Opens the entry at a DOS path with its default application: kShellOk when launched,
// kShellNoAssociation when its type has no application, kShellFailed otherwise.
int ShellOpen(const std::string& dosPath);

// Splits a parameter string into arguments: blanks separate, double quotes group, 2n
// backslashes before a quote give n backslashes, 2n+1 give n and a literal quote, and ""
// inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// One argument written so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

// Starts the program at a DOS path with the parameter string, detached; false when it could
// not be started.
bool StartProgram(const std::string& dosProgram, std::string_view parameters);

}  // namespace vastrel::platform
