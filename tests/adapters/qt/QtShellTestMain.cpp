// The shell adapters meet a real X server: each run starts an Xvfb of its
// own and puts the application on it, so that boxes, screens and the tray
// are the toolkit's real ones. Listing the tests needs neither.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ShellScreen.h"
#include "XvfbServer.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  fw::test::XvfbServer xvfb;
  if (!xvfb.start(fw::test::kScreenWidth, fw::test::kScreenHeight)) {
    std::fprintf(stderr, "no X server for the shell tests: %s\n", xvfb.error().c_str());
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
