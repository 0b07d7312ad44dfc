// The main of every test program: the test desktop's environment, then the tests; window
// tests also get the program's application object, offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#ifdef VASTREL_GUI_TEST
#include "main/application.h"
#endif

int main(int argc, char** argv) {
  // A temporary home and a desktop of the tests' own (see tests/CMakeLists.txt).
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("HOME", VASTREL_TEST_HOME, 1);
  setenv("XDG_CONFIG_HOME", VASTREL_TEST_HOME "/.config", 1);
  setenv("XDG_DATA_HOME", VASTREL_TEST_HOME "/.local/share", 1);
  setenv("XDG_CACHE_HOME", VASTREL_TEST_HOME "/.cache", 1);
  setenv("XDG_DATA_DIRS", VASTREL_TEST_XDG "/data", 1);
  setenv("XDG_CONFIG_DIRS", VASTREL_TEST_XDG "/config", 1);
  setenv("VASTREL_TEST_RECORDER", VASTREL_TEST_XDG "/recorder.sh", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
#ifdef VASTREL_GUI_TEST
  vastrel::VastrelApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
