// The warning and clock windows sized to the screen, and the scan codes of
// the US layout that key events carry.
#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "actions/ScanCodes.h"
#include "actions/TForm5.h"
#include "actions/TForm6.h"

namespace fw {
namespace {

struct ActionWindows : ::testing::Test, fw::testing::ProgramFixture {};

TEST_F(ActionWindows, TheWarningSpansTheScreenWithTextsScaledToItsWidth) {
  struct Case {
    int width, height, font1, top2, font2;
  };
  for (const Case& c : {Case{1510, 1000, 74, 84, 30}, Case{1024, 768, 50, 60, 20}, Case{755, 600, 37, 47, 15}}) {
    SCOPED_TRACE(c.width);
    actions.screen.setSize(c.width, c.height);
    start();
    auto& warning = static_cast<TForm6&>(*program->form("TForm6"));
    warning.show();
    EXPECT_EQ(warning.clientWidth(), c.width);
    EXPECT_EQ(warning.clientHeight(), c.height);
    EXPECT_EQ(warning.Left, 0);
    EXPECT_EQ(warning.Top, 0);
    EXPECT_EQ(warning.Label1.font().height, c.font1);
    EXPECT_EQ(warning.Label1.place().width, c.width);
    EXPECT_EQ(warning.Label2.place().top, c.top2);
    EXPECT_EQ(warning.Label2.font().height, c.font2);
    EXPECT_EQ(warning.Label2.font().color, "clRed");
    program.reset();
  }
}

TEST_F(ActionWindows, TheClockCentresItsTimeAndRenewsItEverySecond) {
  actions.screen.setSize(1024, 768);
  actions.localTime.setText("23:59:58");
  start();
  auto& clockWindow = static_cast<TForm5&>(*program->form("TForm5"));
  clockWindow.show();
  EXPECT_EQ(clockWindow.Label1.font().height, 302);
  EXPECT_EQ(clockWindow.Label1.place().top, 384 - 151);
  EXPECT_EQ(clockWindow.Label1.place().width, 1024);
  EXPECT_EQ(clockWindow.Label1.caption(), "23:59:58");
  actions.localTime.setText("23:59:59");
  clock.advance(1000);
  EXPECT_EQ(clockWindow.Label1.caption(), "23:59:59");
  clockWindow.hide();
  EXPECT_FALSE(clockWindow.Timer1.enabled());
}

TEST(ScanCodes, FollowTheUsLayout) {
  const std::pair<std::int64_t, int> cases[] = {{65, 0x1E}, {90, 0x2C}, {48, 0x0B}, {13, 0x1C}, {37, 0x4B},
                                                {112, 0x3B}, {123, 0x58}, {16, 0x2A}, {0xBA, 0x27},
                                                {7, 0}, {255, 0}, {256, 0}, {-1, 0}};
  for (const auto& [vk, scan] : cases) EXPECT_EQ(MapVirtualKeyA(vk), scan) << vk;
}

}  // namespace
}  // namespace fw
