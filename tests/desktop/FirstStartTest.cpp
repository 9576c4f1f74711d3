#include <unistd.h>

#include <filesystem>

#include "DesktopRun.h"

namespace fw::e2e {
namespace {

using FirstStart = DesktopRun;

// A session that ends while the welcome box of a first start is open closes
// the program as at any other time: the box goes, config.ini is written.
TEST_F(FirstStart, ASigtermWhileTheWelcomeBoxIsOpenClosesInOrder) {
  std::filesystem::remove(folder + "/config.ini");
  std::filesystem::remove(keyMapPath());
  startOnX();
  ASSERT_GT(program, 0);
  ASSERT_TRUE(waitForShownWindow());
  // The box is up and waits for its OK; nothing else of the program shows.
  usleep(300 * 1000);
  EXPECT_EQ(closeProgram(), 0);
  const std::string config = readFile(folder + "/config.ini");
  EXPECT_EQ(config.rfind("autostartfalse\r\n", 0), 0u) << config;
  EXPECT_TRUE(std::filesystem::exists(keyMapPath()));
}

}  // namespace
}  // namespace fw::e2e
