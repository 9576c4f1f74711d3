#include "qt/QtScreen.h"

#include <gtest/gtest.h>

#include "ShellScreen.h"

namespace fw::qt {
namespace {

// The test's X server has one screen of a size no default would give.
TEST(QtScreen, IsThePrimaryScreensSizeInPixels) {
  const ScreenSize size = QtScreen().size();
  EXPECT_EQ(size.width, test::kScreenWidth);
  EXPECT_EQ(size.height, test::kScreenHeight);
}

}  // namespace
}  // namespace fw::qt
