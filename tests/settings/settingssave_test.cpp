// The settings file is replaced whole: a process killed in the middle of a save leaves the
// old file or the new one, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/programfile.h"
#include "settings/param.h"
#include "support/temp_dir.h"

namespace vastrel {
namespace {

class SettingsSaveTest : public testing::DriveCFixture {
 protected:
  // A store of about 2 MB whose every value is the letter.
  static void Fill(TParameter& p, char letter) {
    p.Clear();
    p.AddLine("header");
    for (int i = 0; i < 40'000; ++i) p.AddLine("Key" + std::to_string(i) + "=" + std::string(40, letter));
  }
  std::string Read() const {
    std::ifstream in(dir_.Path("vastrel.ini"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(SettingsSaveTest, AKilledSaveLeavesAWholeFile) {
  platform::ScopedProgramFile program("C:\\vastrel");
  TParameter a, b;
  for (TParameter* p : {&a, &b}) {
    p->SetExeName("C:\\vastrel");
    p->SetDir("C:\\");
    p->SetFileName("vastrel.ini");
  }
  Fill(a, 'A');
  Fill(b, 'B');
  a.SaveFile();
  const std::string oldText = Read();
  b.SaveFile();
  const std::string newText = Read();
  a.SaveFile();

  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      for (;;) {
        b.SaveFile();
        a.SaveFile();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string text = Read();
    ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ": " << text.size() << " bytes";
  }
}

}  // namespace
}  // namespace vastrel
