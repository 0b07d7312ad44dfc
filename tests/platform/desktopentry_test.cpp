/*
 * Checks WriteDesktopEntry against a real launcher. Each test writes an entry for a document,
 * folder or program, runs desktop-file-validate on it if that tool is present, and launches it
 * through GIO. A fake xdg-open first on PATH and the recorder script log the working folder, $0
 * and the arguments. Quoting faults therefore show up as split, expanded or extra arguments. Every
 * test fixes the code page to UTF-8 and uses a scoped home under the temporary folder.
 */
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/desktopentry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/codepage.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

// Records the working folder, then $0 and every argument, each ended by a NUL byte.
constexpr char kRecorder[] = "#!/bin/sh\nprintf '%s\\0' \"$(pwd -P)\" \"$0\" \"$@\" > \"$VASTREL_ARGV_LOG\"\n";

// A deleter for unique_ptr, so the GIO object is released with g_object_unref when the pointer
// goes out of scope.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteExecutable(const std::string& path, const std::string& text) {
  // The stream is a temporary, so the file is written and closed before chmod makes it executable.
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

// A temporary user and a PATH whose xdg-open is the recorder, so that launching an entry
// runs nothing but the recorder.
class DesktopEntryTest : public ::testing::Test {
 protected:
  // The xdg-open in bin is the recorder, so documents and folders handed to xdg-open are logged
  // instead of opened.
  DesktopEntryTest() {
    dir_.MakeDir("bin");
    dir_.MakeDir("docs");
    dir_.MakeDir("progs");
    dir_.MakeDir("entries");
    WriteExecutable(dir_.Path("bin/xdg-open"), kRecorder);
  }

  // Launches the entry with GIO as a desktop would and gives what the program received:
  // its working folder, $0 and its arguments.
  std::vector<std::string> Launch(const std::string& entry) {
    // Removing the old log keeps a launch that never reaches the recorder from passing on an
    // earlier result.
    unlink(log_.c_str());
    std::unique_ptr<GDesktopAppInfo, GObjectUnref> info(g_desktop_app_info_new_from_filename(entry.c_str()));
    if (!info) {
      ADD_FAILURE() << "GIO does not take " << entry << ":\n" << ReadAll(entry);
      return {};
    }
    GPid pid = 0;
    GError* error = nullptr;
    // Keeps the child's pid. With G_SPAWN_DO_NOT_REAP_CHILD the test must reap the child itself,
    // which waitpid does below.
    const auto keepPid = [](GDesktopAppInfo*, GPid p, gpointer data) { *static_cast<GPid*>(data) = p; };
    if (!g_desktop_app_info_launch_uris_as_manager(info.get(), nullptr, nullptr,
                                                   GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                                   nullptr, nullptr, keepPid, &pid, &error)) {
      ADD_FAILURE() << "launch failed: " << (error ? error->message : "?");
      g_clear_error(&error);
      return {};
    }
    int status = 0;
    // Waiting for the child makes sure the recorder has finished writing the log before it is
    // read.
    waitpid(pid, &status, 0);
    std::vector<std::string> received;
    const std::string log = ReadAll(log_);
    // Splits the log at NUL bytes. Every field, the last included, ends with one, so no fragment
    // is left over.
    for (std::size_t start = 0, end; (end = log.find('\0', start)) != std::string::npos; start = end + 1)
      received.push_back(log.substr(start, end - start));
    return received;
  }

  // desktop-file-validate's complaints; "" when it is content or not installed.
  static std::string Validate(const std::string& entry) {
    // A missing validator counts as no complaints, so the tests still run without it.
    gchar* validator = g_find_program_in_path("desktop-file-validate");
    if (validator == nullptr) return {};
    const gchar* argv[] = {validator, entry.c_str(), nullptr};
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                                  &out, &err, &status, nullptr);
    std::string complaints = ran ? std::string(out) + err : "cannot run desktop-file-validate";
    // A failing exit with no output still returns text, so a silent rejection is not taken as a
    // pass.
    if (ran && !g_spawn_check_wait_status(status, nullptr) && complaints.empty()) complaints = "exit status";
    g_free(out);
    g_free(err);
    g_free(validator);
    return complaints;
  }

  ScopedCodePage codePage_{kCodePageUtf8};
  testing::TempDir dir_;
  testing::ScopedHome home_{dir_.Path("home")};
  std::string log_ = dir_.Path("argv.log");
  testing::ScopedEnv logVar_{"VASTREL_ARGV_LOG", log_};
  // bin comes first, so its xdg-open is found before any system one.
  testing::ScopedEnv path_{"PATH", dir_.Path("bin") + ":/usr/bin:/bin"};
  // canonical resolves any link in the temporary path, to match the pwd -P in the recorder.
  std::string docs_ = std::filesystem::canonical(dir_.path()).string() + "/docs";
};

// Names that a shell or a careless launcher would split, expand or run.
const char* const kHostileNames[] = {
    "$(touch x)", "a\"b",           "100% sure %f %%", "back\\slash\\\\", "`touch y`",      "two  blanks ",
    "it's",       "semi;colon & pipe | <in> >out",     "~tilde #hash *star ?q", "line\nbreak\ttab\rcr",
    " leading blank", "ünïcode ア",  "=equals=",        "paren (1)",      "",
};

// For each hostile name the document path must arrive whole as the one argument after $0, with the
// entry's folder as the working folder. The empty name is replaced by "plain".
TEST_F(DesktopEntryTest, DocumentReachesXdgOpenAsOneLiteralArgument) {
  int n = 0;
  for (const char* raw : kHostileNames) {
    const std::string name = *raw ? raw : "plain";
    SCOPED_TRACE(name);
    const std::string target = docs_ + "/" + name;
    std::ofstream(target) << "text";
    const std::string entry = dir_.Path("entries/e" + std::to_string(n++) + ".desktop");
    ASSERT_TRUE(WriteDesktopEntry(entry, name, target, docs_));
    EXPECT_EQ(Validate(entry), "");
    const std::vector<std::string> received = Launch(entry);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], docs_);
    EXPECT_EQ(received[2], target);
  }
  // These files could exist only if a command substitution inside a name had been run.
  EXPECT_FALSE(std::filesystem::exists(docs_ + "/x"));
  EXPECT_FALSE(std::filesystem::exists(docs_ + "/y"));
}

// A program target is started directly, so only the folder and $0 arrive, and $0 is the full
// target path.
TEST_F(DesktopEntryTest, ExecutableIsRunItselfWithoutArguments) {
  int n = 0;
  for (const char* raw : kHostileNames) {
    const std::string name = *raw ? raw : "plain";
    SCOPED_TRACE(name);
    const std::string target = std::filesystem::canonical(dir_.Path("progs")).string() + "/" + name;
    WriteExecutable(target, kRecorder);
    const std::string entry = dir_.Path("entries/p" + std::to_string(n++) + ".desktop");
    ASSERT_TRUE(WriteDesktopEntry(entry, name, target, docs_));
    EXPECT_EQ(Validate(entry), "");
    const std::vector<std::string> received = Launch(entry);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], docs_);
    EXPECT_EQ(received[1], target);
  }
}

// The whole file for a document, a folder and a program: keys, quoting, value escapes, mode.
TEST_F(DesktopEntryTest, EntryText) {
  dir_.MakeDir("docs/sub dir");
  std::ofstream(docs_ + "/a b.txt") << "text";
  WriteExecutable(docs_ + "/run", kRecorder);
  const struct {
    std::string target, text;
  } cases[] = {
      {docs_ + "/a b.txt", "Exec=xdg-open \"" + docs_ + "/a b.txt\"\nPath=" + docs_ + "\nIcon=text-x-generic\n"},
      {docs_ + "/sub dir", "Exec=xdg-open \"" + docs_ + "/sub dir\"\nPath=" + docs_ + "\nIcon=folder\n"},
      {docs_ + "/run", "Exec=" + docs_ + "/run\nPath=" + docs_ + "\nIcon=text-x-script\n"},
      {docs_ + "/q\\\"$%", "Exec=xdg-open \"" + docs_ + "/q\\\\\\\\\\\\\"\\\\$%%\"\nPath=" + docs_ + "\nIcon=application-x-generic\n"},
  };
  const std::string entry = dir_.Path("entries/x.desktop");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // The name " a\b" checks value escapes: the leading blank becomes \s and the backslash is
    // doubled. The folder passed with a trailing slash still gives a Path without one.
    ASSERT_TRUE(WriteDesktopEntry(entry, " a\\b", c.target, docs_ + "/"));
    EXPECT_EQ(ReadAll(entry), "[Desktop Entry]\nType=Application\nName=\\sa\\\\b\n" + c.text);
    struct stat st {};
    ASSERT_EQ(stat(entry.c_str(), &st), 0);
    // The entry file itself must be executable with mode 0755.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
  }
  // Four writes to the same path leave exactly one file in the folder, so no side file stays
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path("entries")), {}), 1);
}

// A target or working folder that is not valid UTF-8 makes the write fail, and no file is created.
TEST_F(DesktopEntryTest, BytesThatAreNoUtf8CannotBeWritten) {
  const std::string entry = dir_.Path("entries/bad.desktop");
  EXPECT_FALSE(WriteDesktopEntry(entry, "n", docs_ + "/\x83\x41", docs_));
  EXPECT_FALSE(WriteDesktopEntry(entry, "n", docs_ + "/a", docs_ + "/\xff"));
  EXPECT_FALSE(std::filesystem::exists(entry));
}

}  // namespace
}  // namespace vastrel::platform
