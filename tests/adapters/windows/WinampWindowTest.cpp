// The media player's commands as a window of class "Winamp v1.x" in
// another process receives them: a stand-in player started by the test
// writes down every WM_COMMAND it handled.
#include "windows/WinampWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "ChildProgram.h"
#include "ObserverWindow.h"
#include "RecordingReporter.h"

namespace fw::windows {
namespace {

using test::ChildProgram;
using test::fileLines;

class WinampWindowTest : public ::testing::Test {
 protected:
  // Starts the stand-in and waits until its window is there.
  void startPlayer(const std::wstring& extra = L"") {
    ASSERT_EQ(FindWindowW(WinampWindow::kWindowClass, nullptr), nullptr) << "a player window is there already";
    player = std::make_unique<ChildProgram>(L"fernwink-test-winamp.exe", L"\"" + record + L"\" " + extra);
    ASSERT_TRUE(player->started());
    ASSERT_TRUE(test::pumpUntil([] { return FindWindowW(WinampWindow::kWindowClass, nullptr) != nullptr; }, 15000))
        << "the stand-in's window did not come";
  }
  void closePlayer() {
    PostMessageW(FindWindowW(WinampWindow::kWindowClass, nullptr), WM_CLOSE, 0, 0);
    ASSERT_TRUE(player->waitForExit(10000));
    EXPECT_EQ(player->exitCode(), 0u);
  }
  void TearDown() override { DeleteFileW(record.c_str()); }

  test::RecordingReporter reporter;
  WinampWindow window{reporter};
  std::wstring record = test::temporaryFile(L"wa");
  std::unique_ptr<ChildProgram> player;
};

TEST_F(WinampWindowTest, EachCommandIsHandledByThePlayerBeforeTheSendReturns) {
  // One command keeps the player busy for a while, within the time-out.
  startPlayer(L"40048 400");
  const int commands[] = {40045, 40048, 40044, 40046, 40047, 40058, 40059};
  std::vector<std::string> expected;
  for (int id : commands) {
    ASSERT_TRUE(window.exists());
    window.sendCommand(id);
    expected.push_back(std::to_string(id) + " 0");
    // Nothing pumped in between: the player has written it already.
    EXPECT_EQ(fileLines(record), expected);
  }
  EXPECT_EQ(reporter.count("failed"), 0u);
  closePlayer();
}

TEST_F(WinampWindowTest, NoPlayerIsNoWindowAndAPlayerThatEndedIsLookedUpAfresh) {
  EXPECT_FALSE(window.exists());
  startPlayer();
  EXPECT_TRUE(window.exists());
  closePlayer();
  EXPECT_FALSE(window.exists());
  // A second player, found though the first one's window had been found.
  startPlayer();
  window.sendCommand(40045);
  EXPECT_EQ(fileLines(record), std::vector<std::string>{"40045 0"});
  closePlayer();
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST_F(WinampWindowTest, APlayerThatDoesNotAnswerCostsTheTimeOutAndALogLine) {
  startPlayer(L"40046");
  ASSERT_TRUE(window.exists());
  window.sendCommand(40046);
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.of("failed")[0].service, "Medienspieler");
  EXPECT_EQ(reporter.of("failed")[0].text, "Befehl 40046: Winamp antwortet nicht");
  closePlayer();
  // It handled the command late.
  EXPECT_EQ(fileLines(record), std::vector<std::string>{"40046 0"});
}

TEST_F(WinampWindowTest, ACommandWithNoPlayerAtAllIsALogLine) {
  window.sendCommand(40047);
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.of("failed")[0].text, "kein Winamp-Fenster f\xFCr Befehl 40047");
}

}  // namespace
}  // namespace fw::windows
