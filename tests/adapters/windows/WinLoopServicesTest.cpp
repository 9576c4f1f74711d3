#include <gtest/gtest.h>

#include <vector>

#include "LoopPump.h"
#include "windows/LongTimeFormat.h"
#include "windows/MessageWindow.h"
#include "windows/WinApplication.h"
#include "windows/WinLocalTime.h"

namespace fw::windows {
namespace {

// quit() ends the loop after the handler that called it has returned and
// after what was posted before it.
TEST(WinApplication, QuitEndsTheMessageLoopAfterTheCurrentHandler) {
  MessageWindow window;
  WinApplication application;
  const UINT later = window.newMessage();
  std::vector<int> order;
  window.listen(later, [&](WPARAM, LPARAM) {
    order.push_back(3);
    return LRESULT{0};
  });
  window.post([&] {
    order.push_back(1);
    PostMessageW(window.handle(), later, 0, 0);
    application.quit();
    order.push_back(2);
  });
  EXPECT_EQ(runMessageLoop(), 0);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(WinLocalTime, TheLongTimeFormatOfTheLocale) {
  SYSTEMTIME time{};
  time.wYear = 2024;
  time.wMonth = 3;
  time.wDay = 1;
  time.wHour = 15;
  time.wMinute = 9;
  time.wSecond = 47;
  EXPECT_EQ(longTimeText(time, L"de-DE"), "15:09:47");
  EXPECT_EQ(longTimeText(time, L"en-US"), "3:09:47 PM");
  time.wHour = 9;
  EXPECT_EQ(longTimeText(time, L"en-US"), "9:09:47 AM");
  EXPECT_EQ(longTimeText(time, L"xx-NOT-A-LOCALE"), "");
}

// The clock on the wall: the text of now is the text of the local time
// read around it.
TEST(WinLocalTime, NowInTheUsersFormat) {
  SYSTEMTIME before, after;
  WinLocalTime clock;
  GetLocalTime(&before);
  const std::string now = clock.longTimeText();
  GetLocalTime(&after);
  const std::string a = longTimeText(before, LOCALE_NAME_USER_DEFAULT);
  const std::string b = longTimeText(after, LOCALE_NAME_USER_DEFAULT);
  EXPECT_FALSE(now.empty());
  EXPECT_TRUE(now == a || now == b) << now << " not " << a << " or " << b;
}

}  // namespace
}  // namespace fw::windows
