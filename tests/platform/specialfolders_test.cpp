#include "platform/specialfolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "settings/param.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

using namespace platform;

class SpecialFoldersTest : public testing::DriveCFixture {};

// The lookup through the fake: an existing folder in DOS form, and "" for a number the
// table lacks, a missing folder, a file, and a folder outside every drive.
TEST_F(SpecialFoldersTest, FakeTableGivesExistingFoldersInDosForm) {
  dir_.MakeDir("Desktop");
  dir_.MakeFile("afile");
  ScopedSpecialFolders fake({{kCsidlDesktop, dir_.Path("Desktop")},
                             {kCsidlPersonal, dir_.Path("missing")},
                             {kCsidlStartup, dir_.Path("afile")},
                             {kCsidlWindows, "/usr"},
                             {kCsidlProgramFiles, dir_.path()}});
  EXPECT_EQ(GetSpecialFolderPath(kCsidlDesktop), "C:\\Desktop");
  EXPECT_EQ(GetSpecialFolderPath(kCsidlProgramFiles), "C:\\");
  EXPECT_EQ(GetSpecialFolderPath(kCsidlPersonal), "");
  EXPECT_EQ(GetSpecialFolderPath(kCsidlStartup), "");
  EXPECT_EQ(GetSpecialFolderPath(kCsidlWindows), "");  // C: is the test folder: /usr has no DOS form
  EXPECT_EQ(GetSpecialFolderPath(kCsidlCommonDesktop), "");
}

// The machine's table follows the XDG settings of the user in force (a temporary one here).
TEST_F(SpecialFoldersTest, MachineTableFollowsTheUsersXdgFolders) {
  const std::string home = dir_.Path("home");
  testing::ScopedHome user(home);
  dir_.MakeDir("home");
  dir_.MakeDir("home/.config");
  dir_.MakeDir("home/Arbeitsfläche");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n"
                                                  << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  const struct {
    int csidl;
    std::string folder;
  } table[] = {
      {kCsidlDesktop, home + "/Arbeitsfläche"},
      {kCsidlCommonDesktop, ""},
      {kCsidlPrograms, home + "/.local/share/applications"},
      {kCsidlCommonPrograms, "/usr/share/applications"},
      {kCsidlStartup, home + "/.config/autostart"},
      {kCsidlCommonStartup, "/etc/xdg/autostart"},
      {kCsidlPersonal, home + "/Dokumente"},
      {kCsidlProgramFiles, "/opt"},
      {kCsidlProgramFilesCommon, "/usr/local"},
      {kCsidlWindows, "/usr"},
      {1, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.csidl);
    EXPECT_EQ(SpecialFolderPosix(row.csidl), row.folder);
  }
  EXPECT_EQ(GetSpecialFolderPath(kCsidlDesktop), "C:\\home\\Arbeitsfläche");
  EXPECT_EQ(GetSpecialFolderPath(kCsidlPersonal), "");  // not made
}

}  // namespace
}  // namespace vastrel
