#include "windows/MessageWindow.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace fw::windows {
namespace {

// Pumps messages until `done` or a second has passed.
template <typename Done>
bool pumpUntil(Done done) {
  const ULONGLONG end = GetTickCount64() + 1000;
  MSG msg;
  while (!done() && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  return done();
}

TEST(MessageWindow, WorkPostedFromOtherThreadsRunsOnTheLoopsThreadInOrder) {
  MessageWindow window;
  ASSERT_NE(window.handle(), nullptr);
  const DWORD loopThread = GetCurrentThreadId();
  std::vector<int> order;
  std::vector<DWORD> threads;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i)
      window.post([&, i] {
        order.push_back(i);
        threads.push_back(GetCurrentThreadId());
      });
  });
  poster.join();
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 100; }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  for (DWORD t : threads) EXPECT_EQ(t, loopThread);
}

// A posted item that runs a nested loop (as a modal box does) must not hold
// back the items posted behind it until it returns.
TEST(MessageWindow, WorkPostedBehindANestedLoopRunsInThatLoop) {
  MessageWindow window;
  std::vector<int> order;
  bool nestedSawTheRest = false;
  window.post([&] {
    order.push_back(1);
    nestedSawTheRest = pumpUntil([&] { return order.size() == 3; });
    order.push_back(4);
  });
  window.post([&] { order.push_back(2); });
  window.post([&] { order.push_back(3); });
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 4; }));
  EXPECT_TRUE(nestedSawTheRest);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  // Work posted from the nested loop's items and after it still runs once each.
  window.post([&] { order.push_back(5); });
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order.back(), 5);
}

TEST(MessageWindow, EachListenerHearsItsOwnMessageUntilItForgetsIt) {
  MessageWindow window;
  const UINT first = window.newMessage();
  const UINT second = window.newMessage();
  ASSERT_NE(first, second);
  std::vector<WPARAM> heard;
  window.listen(first, [&](WPARAM w, LPARAM) {
    heard.push_back(w);
    return LRESULT{1};
  });
  EXPECT_EQ(SendMessageW(window.handle(), first, 7, 0), 1);
  EXPECT_EQ(SendMessageW(window.handle(), second, 8, 0), 0);
  window.forget(first);
  SendMessageW(window.handle(), first, 9, 0);
  EXPECT_EQ(heard, std::vector<WPARAM>{7});
}

}  // namespace
}  // namespace fw::windows
