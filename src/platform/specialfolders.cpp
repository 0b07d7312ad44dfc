/*
 * Maps CSIDL numbers to POSIX folders, either from Qt's standard locations and fixed system
 * folders, or from a table put in force by ScopedSpecialFolders. SpecialFolderPath then keeps only
 * existing folders and converts them to DOS form. The table pointer is process-wide and restored
 * in reverse order.
 */
#include "platform/specialfolders.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>

#include "platform/paths.h"

namespace vastrel::platform {
namespace {

// Null means the machine's folders. Otherwise it points at the table of the innermost
// ScopedSpecialFolders.
const std::map<int, std::string>* g_fake = nullptr;

std::string Location(QStandardPaths::StandardLocation location, const char* below = "") {
  const QString path = QStandardPaths::writableLocation(location);
  // An unknown location gives "" rather than `below` alone, so no bare "/autostart" comes out.
  // encodeName yields the file-system bytes of the path.
  return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString() + below;
}

// The machine's folder for a number, from the XDG settings of the user in force.
std::string MachineFolder(int csidl) {
  switch (csidl) {
    case kCsidlDesktop: return Location(QStandardPaths::DesktopLocation);
    case kCsidlPrograms: return Location(QStandardPaths::ApplicationsLocation);
    case kCsidlCommonPrograms: return "/usr/share/applications";
    case kCsidlStartup: return Location(QStandardPaths::GenericConfigLocation, "/autostart");
    case kCsidlCommonStartup: return "/etc/xdg/autostart";
    case kCsidlPersonal: return Location(QStandardPaths::DocumentsLocation);
    case kCsidlProgramFiles: return "/opt";
    case kCsidlProgramFilesCommon: return "/usr/local";
    case kCsidlWindows: return "/usr";
    default: return {};  // 25, all users' desktop, among them: freedesktop has none
  }
}

}  // namespace

std::string SpecialFolderPosix(int csidl) {
  // With a table in force, a number missing from it gives "" even if the machine has that folder.
  if (g_fake == nullptr) return MachineFolder(csidl);
  const auto it = g_fake->find(csidl);
  return it == g_fake->end() ? std::string() : it->second;
}

std::string SpecialFolderPath(int csidl) {
  const std::string posix = SpecialFolderPosix(csidl);
  struct stat st {};
  // stat follows links, so a link to a folder counts as the folder.
  if (posix.empty() || stat(posix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  // A folder outside every drive has no DOS form and gives "".
  return PosixToDos(posix).value_or(std::string());
}

ScopedSpecialFolders::ScopedSpecialFolders(std::map<int, std::string> posixFolders)
    : folders_(std::move(posixFolders)), previous_(g_fake) {
  g_fake = &folders_;
}

ScopedSpecialFolders::~ScopedSpecialFolders() { g_fake = previous_; }

}  // namespace vastrel::platform
