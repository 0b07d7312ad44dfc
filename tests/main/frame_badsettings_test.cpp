// Settings files that are not what the program wrote: the error box, a window that works,
// and a close that writes a file the next start reads without a word.
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "main/frame_fixture.h"

namespace vastrel {
namespace {

class BadSettingsTest : public FrameTest {
 protected:
  void ExpectUsableAndRepaired() {
    auto frame = Start();
    EXPECT_FALSE(errors_.empty());
    if (!std::filesystem::exists(dir_.Path("ok"))) dir_.MakeDir("ok");
    frame->ShowFolder("C:\\ok\\*.*");
    EXPECT_EQ(frame->CurrentDir(), "C:\\ok");
    frame->close();
    frame.reset();
    errors_.clear();
    auto again = Start();  // the file written at the close reads without an error
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
    EXPECT_EQ(again->CurrentDir(), "C:\\ok");
  }
};

TEST_F(BadSettingsTest, RandomBytes) {
  std::mt19937 random(11);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  bytes[0] = 'x';  // something before the first NUL
  WriteSettings(bytes);
  ExpectUsableAndRepaired();
}

TEST_F(BadSettingsTest, TenMegabytes) {
  std::string text;
  text.reserve(10 << 20);
  for (int i = 0; text.size() < (10u << 20); ++i) text += "Line" + std::to_string(i) + "=some value of a line\r\n";
  WriteSettings(text);
  ExpectUsableAndRepaired();
}

TEST_F(BadSettingsTest, NulBytesAndAnUnreadableFile) {
  WriteSettings(std::string("WindowState=0\r\nLeft=\0Top=5\r\n", 27));
  ExpectUsableAndRepaired();
  std::filesystem::remove(dir_.Path("app/vastrel.ini"));
  ASSERT_EQ(mkfifo(dir_.Path("app/vastrel.ini").c_str(), 0600), 0);  // opens, but is no file to read
  ExpectUsableAndRepaired();
}

}  // namespace
}  // namespace vastrel
