/*
 * Bridges DOS paths to the desktop. ShellOpen maps the path to POSIX, asks GIO for its content
 * type and launches the default application for that type. StartProgram splits the parameter
 * string with SplitCommandLine and starts the program detached through Qt. QuoteArgument is the
 * inverse of SplitCommandLine for one argument. GIO objects are held by unique_ptr with unref
 * deleters, so each return path drops its references.
 */
#include <gio/gio.h>  // before any Qt header: GIO uses the name "signals"

#include "platform/launcher.h"

#include <QProcess>
#include <QStringList>
#include <memory>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace vastrel::platform {
namespace {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

// g_content_type_is_a also accepts subtypes, so any type derived from these three counts as a
// program.
bool IsProgramType(const char* type) {
  return g_content_type_is_a(type, "application/x-executable") || g_content_type_is_a(type, "application/x-sharedlib") ||
         g_content_type_is_a(type, "application/x-pie-executable");
}

}  // namespace

int ShellOpen(const std::string& dosPath) {
  const auto path = DosToPosix(ExpandFileName(dosPath));
  if (!path) return kShellFailed;
  std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(path->c_str()));
  std::unique_ptr<GFileInfo, GObjectUnref> info(
      g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
  if (type == nullptr) return kShellFailed;
  if (IsProgramType(type)) return kShellNoAssociation;
  std::unique_ptr<GAppInfo, GObjectUnref> app(g_app_info_get_default_for_type(type, FALSE));
  if (!app) return kShellNoAssociation;
  // A one-node list on the stack, which does not own the file, is all g_app_info_launch needs to
  // open a single file.
  GList files{file.get(), nullptr, nullptr};
  GError* raw = nullptr;
  const bool launched = g_app_info_launch(app.get(), &files, nullptr, &raw);
  // Held only so that an error, if one was set, is freed; its message is not used.
  std::unique_ptr<GError, GErrorFree> error(raw);
  return launched ? kShellOk : kShellFailed;
}

std::vector<std::string> SplitCommandLine(std::string_view s) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string arg;
    bool quoted = false;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '\\') {
        std::size_t n = 0;
        while (i < s.size() && s[i] == '\\') ++n, ++i;
        if (i < s.size() && s[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2 == 1) {
            arg += '"';
            continue;  // the quote is taken
          }
          // For a\\\"b the count n is 3, giving one backslash and a literal quote. With n 2, one
          // backslash is kept, and stepping back lets the next pass see the quote and toggle
          // quoting.
          --i;  // the quote is handled below
        } else {
          arg.append(n, '\\');
          --i;
        }
        continue;
      }
      if (c == '"') {
        // Inside quotes a doubled quote is one literal quote and quoting goes on, so "a""b" gives
        // a"b.
        if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
          arg += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
        continue;
      }
      if (!quoted && (c == ' ' || c == '\t')) break;
      arg += c;
    }
    // Any argument reached past the blanks is pushed, even an empty one, so "" yields an empty
    // argument.
    args.push_back(std::move(arg));
  }
  return args;
}

std::string QuoteArgument(std::string_view arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
      out += '"';
    } else {
      out.append(backslashes, '\\');
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

bool StartProgram(const std::string& dosProgram, std::string_view parameters) {
  const auto program = DosToPosix(ExpandFileName(dosProgram));
  if (!program) return false;
  QStringList arguments;
  // Each argument goes through ToUtf8 because QString::fromStdString reads its input as UTF-8.
  for (const std::string& arg : SplitCommandLine(parameters)) arguments << QString::fromStdString(ToUtf8(arg));
  return QProcess::startDetached(QString::fromStdString(ToUtf8(*program)), arguments);
}

}  // namespace vastrel::platform
