// Special folders by CSIDL number.
//
// Each number the program asks for stands for a freedesktop place:
//   0 desktop              the XDG desktop folder (user-dirs.dirs, else ~/Desktop)
//   25 all users' desktop  none
//   2 programs             $XDG_DATA_HOME/applications (default ~/.local/share/applications)
//   23 all users' programs /usr/share/applications
//   7 startup              $XDG_CONFIG_HOME/autostart (default ~/.config/autostart)
//   24 all users' startup  /etc/xdg/autostart
//   5 documents            the XDG documents folder
//   38 program files       /opt
//   43 common files        /usr/local
//   36 Windows             /usr
// Any other number has no folder. A folder that does not exist, or has no DOS form, gives
// the empty string. Tests put their own table in force with ScopedSpecialFolders.
#pragma once

#include <map>
#include <string>

namespace vastrel::platform {

inline constexpr int kCsidlDesktop = 0;
inline constexpr int kCsidlPrograms = 2;
inline constexpr int kCsidlPersonal = 5;
inline constexpr int kCsidlStartup = 7;
inline constexpr int kCsidlCommonPrograms = 23;
inline constexpr int kCsidlCommonStartup = 24;
inline constexpr int kCsidlCommonDesktop = 25;
inline constexpr int kCsidlWindows = 36;
inline constexpr int kCsidlProgramFiles = 38;
inline constexpr int kCsidlProgramFilesCommon = 43;

// The POSIX folder a CSIDL number stands for in the table in force, existing or not; ""
// for a number without one.
std::string SpecialFolderPosix(int csidl);

// The special folder in DOS form, as it is (no trailing "\" but for a drive root); "" when
// the number has no folder, the folder does not exist or it has no DOS form.
std::string SpecialFolderPath(int csidl);

// Puts a table of CSIDL number -> POSIX folder in force for its lifetime (tests).
class ScopedSpecialFolders {
 public:
  explicit ScopedSpecialFolders(std::map<int, std::string> posixFolders);
  ~ScopedSpecialFolders();
  ScopedSpecialFolders(const ScopedSpecialFolders&) = delete;
  ScopedSpecialFolders& operator=(const ScopedSpecialFolders&) = delete;

 private:
  std::map<int, std::string> folders_;
  const std::map<int, std::string>* previous_;
};

}  // namespace vastrel::platform
