/*
 * Converts between DOS and POSIX paths through the drive table. DosToPosix replaces the drive
 * letter by its mount point and backslashes by slashes. PosixToDos picks the drive with the
 * longest mount point that holds the path. ExpandFileName makes a path absolute against the
 * current directory, which is itself getcwd passed through PosixToDos. DirectoryExists and
 * FileExists stat the converted path.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <vector>

#include "platform/codepage.h"
#include "platform/drives.h"

namespace vastrel::platform {
namespace {

bool IsDriveSpec(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// Splits at separators (true backslashes and slashes).
std::vector<std::string_view> SplitComponents(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  const bool dbcs = SystemCodePage() == kCodePageShiftJis;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Under Shift-JIS the byte after a lead byte is skipped, so a trail byte equal to '\\' never
    // splits a double-byte character.
    if (dbcs && IsLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    if (s[i] == '\\' || s[i] == '/') {
      if (i > start) parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < s.size()) parts.push_back(s.substr(start));
  return parts;
}

// root + the components of rest with "." and ".." resolved, joined by backslashes.
std::string Normalize(std::string root, std::string_view rest) {
  std::vector<std::string_view> kept;
  for (std::string_view c : SplitComponents(rest)) {
    if (c == ".") continue;
    // A ".." at the top is dropped, so "C:\..\x" stays on the root. With root "C:\" and rest
    // "\a\.\b\..\c\", the result is "C:\a\c\".
    if (c == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(c);
  }
  std::string out = std::move(root);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += '\\';
    out += kept[i];
  }
  const bool trailing = !rest.empty() && (rest.back() == '/' || EndsWithSeparator(rest));
  if (trailing && !kept.empty()) out += '\\';
  return out;
}

bool StatFollow(std::string_view dosPath, struct stat& st) {
  const std::string expanded = ExpandFileName(dosPath);
  const auto posix = DosToPosix(expanded);
  return posix && stat(posix->c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> DosToPosix(std::string_view dos) {
  if (!IsDriveSpec(dos)) return std::nullopt;
  const auto drive = FindDrive(dos[0]);
  if (!drive) return std::nullopt;
  std::string out = drive->mountPoint;
  const std::string_view rest = dos.substr(2);
  const bool dbcs = SystemCodePage() == kCodePageShiftJis;
  std::size_t i = 0;
  while (i < rest.size() && (rest[i] == '\\' || rest[i] == '/')) ++i;
  if (i < rest.size() && out.back() != '/') out += '/';
  for (; i < rest.size(); ++i) {
    const char c = rest[i];
    if (dbcs && IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < rest.size()) {
      out += c;
      out += rest[++i];
      continue;
    }
    out += c == '\\' ? '/' : c;
  }
  return out;
}

std::optional<std::string> PosixToDos(std::string_view posixPath) {
  if (posixPath.empty() || posixPath[0] != '/') return std::nullopt;
  // A run of slashes is one separator: "//home/x" lies on the drive of /home.
  std::string posix;
  for (const char c : posixPath)
    if (c != '/' || posix.empty() || posix.back() != '/') posix += c;
  std::optional<Drive> best;
  for (Drive& d : CurrentDriveTable().List())
    if (IsPathUnder(posix, d.mountPoint) && (!best || d.mountPoint.size() > best->mountPoint.size()))
      best = std::move(d);
  if (!best) return std::nullopt;
  // The rest after the mount point starts with slashes, which are stripped: "/mnt/data/a/b" on D:
  // gives "D:\a\b", and "/mnt/data/" gives "D:\".
  std::string_view rest = std::string_view(posix).substr(best->mountPoint == "/" ? 1 : best->mountPoint.size());
  while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
  if (HasSeparator(rest)) return std::nullopt;  // a name with a backslash
  std::string out{best->letter, ':', '\\'};
  for (char c : rest) out += c == '/' ? '\\' : c;
  return out;
}

std::string CurrentDirectory() {
  // getcwd with a null buffer and size 0 allocates the buffer, so free must release it.
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  if (!cwd) return {};
  return PosixToDos(cwd.get()).value_or(std::string());
}

std::string ExpandFileName(std::string_view path) {
  if (path.empty()) return {};
  if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/'))
    return Normalize("\\\\", path.substr(2));  // UNC
  if (IsDriveSpec(path)) {
    const std::string_view rest = path.substr(2);
    const std::string root{path[0], ':', '\\'};
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) return Normalize(root, rest);
    // "X:name" is relative to the current directory when that lies on X, else to X's root.
    const std::string cwd = CurrentDirectory();
    if (!cwd.empty() && std::toupper(static_cast<unsigned char>(cwd[0])) ==
                            std::toupper(static_cast<unsigned char>(path[0])))
      return Normalize(root, cwd.substr(3) + "\\" + std::string(rest));
    return Normalize(root, rest);
  }
  const std::string cwd = CurrentDirectory();
  if (cwd.empty()) return {};
  const std::string root = cwd.substr(0, 3);
  // A rooted path without a drive stays on the current directory's drive.
  if (path[0] == '\\' || path[0] == '/') return Normalize(root, path);
  return Normalize(root, cwd.substr(3) + "\\" + std::string(path));
}

bool DirectoryExists(std::string_view dosPath) {
  struct stat st {};
  return StatFollow(dosPath, st) && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view dosPath) {
  struct stat st {};
  return StatFollow(dosPath, st) && !S_ISDIR(st.st_mode);
}

}  // namespace vastrel::platform
