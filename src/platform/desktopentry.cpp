#include <gio/gio.h>  // before any Qt header: GIO uses the name "signals"

#include "platform/desktopentry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/programfile.h"

namespace vastrel::platform {
namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};

constexpr std::string_view kExecReserved = " \t\n\"'\\><~|&;$*?#()`";

bool IsUtf8(std::string_view s) { return g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr); }

// The escapes of a string value in a desktop entry.
std::string EscapeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (const char c = value[i]) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out += c;
    }
  }
  return out;
}

// Whether the target is a file the user may run (links followed).
bool IsExecutableFile(const std::string& target) {
  struct stat st {};
  return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(target.c_str(), X_OK) == 0;
}

// The generic icon name of the target's content type: what the file holds when it can be
// read, else what its name suggests.
std::string IconName(const std::string& target) {
  std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(target.c_str()));
  std::unique_ptr<GFileInfo, GObjectUnref> info(g_file_query_info(
      file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  std::unique_ptr<gchar, GFree> guessed;
  const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
  if (type == nullptr) {
    guessed.reset(g_content_type_guess(target.c_str(), nullptr, 0, nullptr));
    type = guessed.get();
  }
  std::unique_ptr<gchar, GFree> icon(type ? g_content_type_get_generic_icon_name(type) : nullptr);
  return icon ? icon.get() : "application-x-generic";
}

// A POSIX folder as Path= gives it: no trailing "/" but for the root.
std::string FolderValue(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string QuoteExecArgument(std::string_view arg) {
  const bool quote = arg.empty() || arg.find_first_of(kExecReserved) != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : arg) {
    if (c == '%') {
      out += "%%";
      continue;
    }
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
  }
  if (quote) out += '"';
  return out;
}

bool WriteDesktopEntry(const std::string& entryPath, std::string_view linkName, const std::string& target,
                       const std::string& workingFolder) {
  if (target.empty() || !IsUtf8(target) || !IsUtf8(workingFolder)) return false;
  const std::string utf8Name = ToUtf8(linkName);
  std::unique_ptr<gchar, GFree> name(g_utf8_make_valid(utf8Name.data(), static_cast<gssize>(utf8Name.size())));
  std::string exec;
  if (!IsExecutableFile(target))
    exec = "xdg-open " + QuoteExecArgument(target);
  else if (target.find('%') == std::string::npos)
    exec = QuoteExecArgument(target);
  else  // GIO looks for the program before it undoes "%%" and would refuse the entry
    exec = "/bin/sh -c " + QuoteExecArgument("exec \"$0\"") + " " + QuoteExecArgument(target);

  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeValue(name.get()) + "\n";
  text += "Exec=" + EscapeValue(exec) + "\n";
  if (!workingFolder.empty()) text += "Path=" + EscapeValue(FolderValue(workingFolder)) + "\n";
  text += "Icon=" + EscapeValue(IconName(target)) + "\n";
  return WriteFileAtomically(entryPath, text, 0755);
}

bool SaveShortcut(const std::string& dosLink, std::string_view linkName, const std::string& dosTarget,
                  const std::string& dosWorkingFolder) {
  const auto link = DosToPosix(dosLink);
  const auto target = DosToPosix(dosTarget);
  const auto folder = dosWorkingFolder.empty() ? std::optional<std::string>("") : DosToPosix(dosWorkingFolder);
  if (!link || !target || !folder) return false;
  return WriteDesktopEntry(*link, linkName, *target, *folder);
}

bool RemoveShortcut(const std::string& dosLink) {
  const auto link = DosToPosix(dosLink);
  return link && unlink(link->c_str()) == 0;
}

}  // namespace vastrel::platform
