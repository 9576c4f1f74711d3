// The tray adapter without a main window, run without a display; the icon,
// its menu and the taskbar button of a main window are tested on a display
// of their own by tray_test.py.
#include "windows/WinTray.h"

#include <gtest/gtest.h>

#include "RecordingReporter.h"
#include "windows/MessageWindow.h"

namespace fw::windows {
namespace {

TEST(WinTrayTaskbar, WithoutAMainWindowTheWishIsKeptAndTheLackTold) {
  MessageWindow loop;
  ::fw::test::RecordingReporter reporter;
  HICON blue = makeDotIcon(RGB(0, 0, 255));
  {
    WinTray tray(loop, reporter, {blue, blue, blue});
    tray.setTaskbarButtonVisible(false);
    EXPECT_FALSE(tray.taskbarButtonVisible());
  }
  const auto failed = reporter.of("failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].service, "Taskleiste");
  EXPECT_EQ(failed[0].text, "kein Hauptfenster, dessen Taskleisten-Knopf sich verbergen lie\xDF" "e");
  DestroyIcon(blue);
}

}  // namespace
}  // namespace fw::windows
