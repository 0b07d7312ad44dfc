/*
 * Checks ShellRename on a temporary folder that stands for drive C:. Renames inside one folder
 * succeed with 0, including a change of letter case alone. A target that already exists, lies in
 * another folder or is not a plain name fails with a nonzero result. Each failure must route
 * exactly one error text through the recording dialogs.
 */
#include "platform/shellops.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/paths.h"
#include "platform/shelldialogs.h"
#include "support/temp_dir.h"

namespace vastrel::platform {
namespace {

class ShellRenameTest : public vastrel::testing::DriveCFixture {
 protected:
  // Keeps each error text instead of showing it, so a test can compare the exact messages and how
  // many there were.
  struct Recorder final : ShellDialogs {
    std::vector<std::string> errors;
    void Error(const std::string& text) override { errors.push_back(text); }
  } dialogs_;
  // Takes dialogs_, which is declared above it and so is constructed before it.
  ScopedShellDialogs scoped_{dialogs_};

  // Returns the first line of the file only, or an empty string when the file cannot be opened.
  std::string Content(const std::string& relative) {
    std::ifstream in(dir_.Path(relative));
    std::string s;
    std::getline(in, s);
    return s;
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_.Path(relative)) << text; }
};

TEST_F(ShellRenameTest, RenamesWithinTheFolder) {
  Write("a.txt", "a");
  dir_.MakeDir("d");
  EXPECT_EQ(ShellRename("C:\\a.txt", "C:\\A.TXT"), 0);  // a change of case alone
  EXPECT_EQ(Content("A.TXT"), "a");
  EXPECT_EQ(ShellRename("C:\\d", "C:\\e"), 0);
  EXPECT_TRUE(DirectoryExists("C:\\e"));
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(ShellRenameTest, NeverReplacesAndNeverLeavesTheFolder) {
  Write("a", "a");
  Write("b", "b");
  dir_.MakeDir("sub");
  struct Case {
    const char* to;
    const char* error;
  };
  const Case cases[] = {
      {"C:\\b", "Cannot rename \"a\": \"b\" already exists."},
      {"C:\\sub", "Cannot rename \"a\": \"sub\" already exists."},
      {"C:\\sub\\a", "\"a\" is not a valid new name for \"a\"."},
      {"C:\\sub/a", "\"sub/a\" is not a valid new name for \"a\"."},
      {"C:\\..", "\"..\" is not a valid new name for \"a\"."},
      {"C:\\", "\"\" is not a valid new name for \"a\"."},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the size check counts only the messages of this case.
    dialogs_.errors.clear();
    EXPECT_NE(ShellRename("C:\\a", c.to), 0) << c.to;
    ASSERT_EQ(dialogs_.errors.size(), 1u) << c.to;
    EXPECT_EQ(dialogs_.errors[0], c.error);
  }
  // After every refused rename both files still hold their own content: nothing was replaced or
  // moved.
  EXPECT_EQ(Content("a"), "a");
  EXPECT_EQ(Content("b"), "b");
  EXPECT_NE(ShellRename("C:\\missing", "C:\\x"), 0);
  EXPECT_EQ(dialogs_.errors.back(), "Cannot rename \"missing\" to \"x\": No such file or directory.");
}

}  // namespace
}  // namespace vastrel::platform
