#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"

namespace fw {
namespace {

struct TrayWindowTest : ::testing::Test, fw::testing::ProgramFixture {
  TrayWindow& window() { return program->trayWindow(); }
  std::size_t count(const std::string& line) const {
    const auto& all = transcript.lines();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const auto& l) { return l.raw == line; }));
  }
};

struct CommandCase {
  std::uint32_t command;
  bool handled;
};

// Only SC_MINIMIZE itself: its low four bits are not masked away.
TEST_F(TrayWindowTest, OnlyTheExactMinimizeCommandGoesToTheTray) {
  start();
  const CommandCase cases[] = {{0xF020, true}, {0xF021, false}, {0xF02F, false}, {0xF030, false}, {0xF120, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(window().NoMinimize(c.command), c.handled) << std::hex << c.command;
    EXPECT_EQ(program->form1().visible(), !c.handled) << std::hex << c.command;
    window().CoolTrayIcon1Click();
  }
}

TEST_F(TrayWindowTest, TheApplicationHookTakesOnlyMinimizeToTheApplicationWindow) {
  start();
  EXPECT_FALSE(window().ApplicationEvents1Message(CommandTarget::OtherWindow, kScMinimize));
  EXPECT_FALSE(window().ApplicationEvents1Message(CommandTarget::ApplicationWindow, 0xF021));
  EXPECT_TRUE(program->form1().visible());
  EXPECT_TRUE(window().ApplicationEvents1Message(CommandTarget::ApplicationWindow, kScMinimize));
  EXPECT_FALSE(program->form1().visible());
  EXPECT_FALSE(tray.taskbarButtonVisible());
}

// Without a tray the window is minimized to the taskbar, where the user
// finds it again, and the log says why, once.
TEST_F(TrayWindowTest, WithoutATrayMinimizingKeepsTheWindowOnTheTaskbar) {
  tray.setAvailable(false);
  start();
  const std::string told =
      "log \"Kein Infobereich f\xFCr das Tray-Symbol: Fernwink wird in die Taskleiste minimiert.\"";
  EXPECT_TRUE(window().NoMinimize(kScMinimize));
  EXPECT_TRUE(program->form1().visible());
  EXPECT_TRUE(program->form1().minimized());
  EXPECT_TRUE(tray.taskbarButtonVisible());
  EXPECT_EQ(count("hide TForm1"), 0u);
  EXPECT_EQ(count(told), 1u);

  program->form1().setMinimized(false);  // the user brings it back
  window().ApplicationEvents1Message(CommandTarget::ApplicationWindow, kScMinimize);
  EXPECT_TRUE(program->form1().minimized());
  EXPECT_EQ(count(told), 1u);
}

TEST_F(TrayWindowTest, WithoutATrayAStartWithAmMinimizesToTheTaskbar) {
  tray.setAvailable(false);
  start({"am"});
  clock.advance(50);
  EXPECT_FALSE(program->form1().Timer10.enabled());
  EXPECT_TRUE(program->form1().visible());
  EXPECT_TRUE(program->form1().minimized());
  EXPECT_EQ(count("taskbar hide"), 0u);
}

TEST_F(TrayWindowTest, RestoringUnfoldsAMinimizedWindow) {
  tray.setAvailable(false);
  start();
  window().Minimieren1Click();
  performClick(program->form1().Maximieren1);
  EXPECT_FALSE(program->form1().minimized());
}

}  // namespace
}  // namespace fw
