// Run alone (cmake/wine-display.sh) on an Xvfb of a size that wine's default
// (1024 x 768) is not.
#include "windows/WinScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace fw::windows {
namespace {

TEST(WinScreen, TheSizeOfTheScreenItRunsOn) {
  const char* size = std::getenv("FERNWINK_TEST_SCREEN");
  ASSERT_NE(size, nullptr) << "run alone on a display of its own, which names the size in FERNWINK_TEST_SCREEN";
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2) << size;
  const ScreenSize got = WinScreen().size();
  EXPECT_EQ(got.width, width);
  EXPECT_EQ(got.height, height);
}

}  // namespace
}  // namespace fw::windows
