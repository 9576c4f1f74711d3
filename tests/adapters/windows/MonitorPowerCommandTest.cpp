// The monitor command as the program's window receives it. Wine's default
// handling of SC_MONITORPOWER does nothing to the (virtual) screen; what a
// real monitor does with it was not tried here.
#include "windows/MonitorPowerCommand.h"

#include <gtest/gtest.h>

#include "OneLanguage.h"
#include "ObserverWindow.h"
#include "RecordingReporter.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

TEST(MonitorPowerCommand, OffAndOnReachTheWindowAsTheSystemCommandWithTwoAndMinusOne) {
  test::ObserverWindow window{0, 0, 100, 100};
  test::RecordingReporter reporter;
  MonitorPowerCommand monitor{window.handle(), reporter};
  monitor.setPower(false);
  monitor.setPower(true);
  ASSERT_EQ(window.seen().size(), 2u);
  for (const test::SeenMessage& m : window.seen()) {
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(SC_MONITORPOWER));
  }
  EXPECT_EQ(window.seen()[0].lParam, 2);
  EXPECT_EQ(window.seen()[1].lParam, -1);
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, "using");
  EXPECT_TRUE(IsWindow(window.handle())) << "the window survives its default handling";
}

TEST(MonitorPowerCommand, AWindowThatIsGoneIsALogLineWithTheSystemsReason) {
  HWND gone = nullptr;
  {
    test::ObserverWindow window{0, 0, 10, 10};
    gone = window.handle();
  }
  ASSERT_FALSE(IsWindow(gone));
  test::RecordingReporter reporter;
  MonitorPowerCommand monitor{gone, reporter};
  monitor.setPower(false);
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.of("failed")[0].service, "Monitor");
  const std::string text = reporter.of("failed")[0].text;
  EXPECT_EQ(text, "Ausschalten abgelehnt (Systemmeldung: \"" + systemErrorText(ERROR_INVALID_WINDOW_HANDLE) + "\")");
  EXPECT_EQ(one_language::englishWordsIn(text), std::vector<std::string>{}) << text;
}

}  // namespace
}  // namespace fw::windows
