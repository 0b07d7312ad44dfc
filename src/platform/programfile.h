// The running program's file, the place of its settings file, and whole-file reads and
// writes.
//
// The program file is /proc/self/exe in DOS form; tests put another in force with
// ScopedProgramFile. The settings file lives beside the program when the program's folder
// is writable. An installed copy in a folder the user cannot write keeps it in the
// per-user configuration folder instead, $XDG_CONFIG_HOME/vastrel (by default
// ~/.config/vastrel), which the first save creates. A file is replaced whole: written to a
// temporary file in the same folder, flushed to disk and renamed over the old one, so a
// crash leaves either the old or the new file and never part of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::platform {

// The running program's file: /proc/self/exe in DOS form (or the fake in force); "" when
// it has no DOS form.
std::string ProgramFile();

// The folder of ProgramFile() with its trailing "\"; "" when there is none.
std::string ProgramFolder();

// Puts another program file (a DOS path) in force for its lifetime (tests).
class ScopedProgramFile {
 public:
  explicit ScopedProgramFile(std::string dosPath);
  ~ScopedProgramFile();
  ScopedProgramFile(const ScopedProgramFile&) = delete;
  ScopedProgramFile& operator=(const ScopedProgramFile&) = delete;

 private:
  std::string path_;
  const std::string* previous_;
};

// The per-user settings folder $XDG_CONFIG_HOME/vastrel (default ~/.config/vastrel) in DOS
// form without a trailing "\", whether it exists or not; "" when it has no DOS form.
std::string UserSettingsFolder();

// Where the settings of a program in programFolder (DOS, no trailing "\" needed) go: that
// folder when the user may write in it, else UserSettingsFolder(); programFolder again when
// the user folder has no DOS form.
std::string SettingsFolderFor(const std::string& programFolder);

enum class FileReadResult { Read, Missing, Failed };

// Reads the whole regular file at a DOS path. Missing: nothing at the path, a folder, or
// no drive for it; Failed: something there that cannot be opened or read.
FileReadResult ReadSettingsFile(const std::string& dosPath, std::string& data);

// Replaces the file at a DOS path by data with WriteFileAtomically, first creating the
// per-user settings folder when the file lies directly in it. False on failure.
bool WriteSettingsFile(const std::string& dosPath, std::string_view data);

// Writes data as the new whole content of the file at a POSIX path: a temporary file in
// the same folder, fsync, rename over the old file, fsync of the folder. The new file gets
// `mode` when given, else the old file's permission bits, else 0666 less the umask. False
// on failure, with the old file untouched and no temporary file left behind.
bool WriteFileAtomically(const std::string& posixPath, std::string_view data,
                         std::optional<unsigned> mode = std::nullopt);

}  // namespace vastrel::platform
