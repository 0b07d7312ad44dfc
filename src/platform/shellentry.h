// An entry named to a shell operation: its DOS path made absolute, its name and where it
// lies on Linux; and the wording the operations share.
#pragma once

#include <optional>
#include <string>

namespace vastrel::platform {

struct ShellEntry {
  std::string dos;    // absolute, without a trailing separator ("C:\" for a drive root)
  std::string name;   // the part after the last separator; "" for a drive root
  std::string posix;  // the POSIX path it maps to
};

// The entry of a DOS path (relative ones against the current directory); nothing when
// the path cannot be made absolute or its drive does not exist.
std::optional<ShellEntry> ResolveShellEntry(const std::string& path);

// "text" in double quotes.
std::string Quoted(const std::string& text);

// The system's text for an errno value, without a final full stop.
std::string ErrorText(int error);

// A POSIX path relative to a folder of an entry ("d/sub/x") in DOS form ("d\sub\x").
std::string DosRelative(const std::string& posixRelative);

}  // namespace vastrel::platform
