// The shell adapters meet a real X server: each run starts an Xvfb of its
// own and puts the application on it, so that boxes, screens and the tray
// are the toolkit's real ones. Listing the tests needs neither.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "XvfbServer.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  fw::test::XvfbServer xvfb(fw::test::kScreenWidth, fw::test::kScreenHeight);
  if (xvfb.display().empty()) {
    std::fprintf(stderr, "no X server for the shell tests: %s\n", xvfb.error().c_str());
    return 1;
  }
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
