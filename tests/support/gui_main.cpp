// The main of the window tests: the application object the program uses, offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "main/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vastrel::VastrelApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
