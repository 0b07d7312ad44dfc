/*
 * Turns a DOS path into its absolute form, last name and POSIX path, and supplies the quoting,
 * error text and separator wording the shell operations share.
 */
#include "platform/shellentry.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace vastrel::platform {

std::optional<ShellEntry> ResolveShellEntry(const std::string& path) {
  std::string dos = ExpandFileName(path);
  // The expanded path needs at least a drive letter, a colon and one more character, as in "C:\".
  if (dos.size() < 3 || dos[1] != ':') return std::nullopt;
  while (dos.size() > 3 && EndsWithSeparator(dos)) dos.pop_back();
  auto posix = DosToPosix(dos);
  if (!posix) return std::nullopt;
  const std::size_t sep = LastSeparator(dos);
  std::string name = sep == std::string::npos ? std::string() : dos.substr(sep + 1);
  return ShellEntry{std::move(dos), std::move(name), std::move(*posix)};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ErrorText(int error) {
  std::string text = std::strerror(error);
  // The final full stop is dropped because callers add their own ".".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string DosRelative(const std::string& posixRelative) {
  std::string out = posixRelative;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

}  // namespace vastrel::platform
