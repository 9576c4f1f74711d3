#include "serial/ReceiveQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "ManualClock.h"

namespace fw::serial {
namespace {

struct QueueFixture : ::testing::Test {
  test::ManualClock clock;
  std::vector<std::string> warnings;
  ReceiveQueue queue{clock, [this](std::string_view line) { warnings.emplace_back(line); }};
  std::vector<std::string> events;

  void SetUp() override {
    queue.onChunk = [this](const std::string& c) { events.push_back("rx " + c); };
    queue.onLost = [this](const std::string& r) { events.push_back("lost " + r); };
    queue.onDataLost = [this](const std::string& r) { events.push_back("data lost " + r); };
    queue.onLossPending = [this] { events.push_back("let go"); };
  }

  size_t count(const std::string& event) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
  }
};

std::string lines(int count, int width) {
  std::string all;
  for (int i = 0; i < count; ++i) all += std::string(static_cast<size_t>(width - 2), static_cast<char>('a' + i % 26)) + "\r\n";
  return all;
}

TEST_F(QueueFixture, EventsGoOnInArrivalOrder) {
  queue.addChunk("+CKEV: 5,1\r\n");
  queue.addDataLost("cut");
  queue.addChunk("OK");
  queue.addLost("COM5: gone");
  EXPECT_EQ(queue.waitingBytes(), 14u);
  EXPECT_FALSE(queue.deliver(10));
  EXPECT_EQ(events, (std::vector<std::string>{"rx +CKEV: 5,1\r\n", "data lost cut", "rx OK", "lost COM5: gone"}));
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.waitingBytes(), 0u);
}

TEST_F(QueueFixture, ALongChunkIsSlicedAtLineEndsAndALongLineAtTheSliceSize) {
  struct Case {
    const char* name;
    std::string chunk;
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {"short", lines(3, 10), {30}},
      {"at the bound", lines(64, 16), {1024}},
      {"lines of 100", lines(25, 100), {1000, 1000, 500}},
      {"one long line", std::string(2500, '+'), {1024, 1024, 452}},
      {"long line, then lines", std::string(1030, '+') + "\r\n" + lines(2, 10), {1024, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    queue.addChunk(c.chunk);
    queue.deliver(10);
    std::vector<size_t> sizes;
    std::string joined;
    for (const auto& e : events) {
      sizes.push_back(e.size() - 3);
      joined += e.substr(3);
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(joined, c.chunk);
  }
}

// A handler that runs a nested loop in which the adapter delivers again:
// nothing reaches the core inside the handler; the outer call goes on.
TEST_F(QueueFixture, NoChunkIsHandedOnInsideAnother) {
  int depth = 0, deepest = 0;
  queue.onChunk = [&](const std::string& c) {
    deepest = std::max(deepest, ++depth);
    events.push_back(c);
    if (c == "a\n") {
      queue.addChunk("c\n");
      EXPECT_TRUE(queue.deliver(10));
      EXPECT_TRUE(queue.delivering());
    }
    --depth;
  };
  queue.addChunk("a\n");
  queue.addChunk("b\n");
  EXPECT_FALSE(queue.deliver(10));
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"a\n", "b\n", "c\n"}));
  EXPECT_FALSE(queue.delivering());
}

TEST_F(QueueFixture, DeliveryStopsWhenItsTimeIsUsedUp) {
  queue.onChunk = [&](const std::string& c) {
    events.push_back(c);
    clock.now += 4;
  };
  for (char c : std::string("abcdefg")) queue.addChunk(std::string(1, c) + "\n");
  EXPECT_TRUE(queue.deliver(10));
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(queue.deliver(10));
  EXPECT_EQ(events.size(), 6u);
  EXPECT_FALSE(queue.deliver(10));
  EXPECT_EQ(events.size(), 7u);
}

TEST_F(QueueFixture, PastItsBoundTheOldestLinesGoAndTheCoreHearsOfItFirst) {
  queue.addLost("kept");
  const std::string line = lines(1, 1024);
  const size_t count = ReceiveQueue::kMaxWaitingBytes / line.size() + 1;
  for (size_t i = 0; i < count; ++i) queue.addChunk(line);
  EXPECT_LE(queue.waitingBytes(), ReceiveQueue::kMaxWaitingBytes / 4 * 3);
  EXPECT_GT(queue.waitingBytes(), ReceiveQueue::kMaxWaitingBytes / 2);
  // Told once while the loss waits to be handed on.
  for (size_t i = 0; i < count; ++i) queue.addChunk(line);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Serieller Port: mehr als 256 KiB empfangen, w\xE4hrend das Programm besch\xE4" "ftigt war: "
                         "die \xE4ltesten Zeilen werden verworfen");
  while (queue.deliver(1000)) {
  }
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "data lost empfangene Zeilen verworfen, w\xE4hrend das Programm besch\xE4" "ftigt war");
  EXPECT_EQ(events[1], "lost kept");
  size_t chunks = 0;
  for (const auto& e : events) chunks += e.rfind("rx ", 0) == 0;
  EXPECT_EQ(chunks, events.size() - 2);
  EXPECT_LE(chunks * line.size(), ReceiveQueue::kMaxWaitingBytes);
  // Once handed on, a new flood is told anew.
  for (size_t i = 0; i < count; ++i) queue.addChunk(line);
  EXPECT_EQ(warnings.size(), 2u);
}

// A handler with a box open while the device goes or a line is cut: what
// is held goes inside the handler, at once; the news keeps its place after
// the lines that came before it. Seen with no handler running, the news
// goes in order and nothing is let go ahead of it.
TEST_F(QueueFixture, ALossSeenWhileAHandlerRunsLetsGoAtOnceAndItsNewsKeepsItsPlace) {
  struct Case {
    const char* name;
    std::function<void()> loss;
    std::string news;
  };
  const Case cases[] = {
      {"device gone", [this] { queue.addLost("COM5: gone"); }, "lost COM5: gone"},
      {"line cut", [this] { queue.addDataLost("cut"); }, "data lost cut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    queue.onChunk = [&](const std::string& chunk) {
      events.push_back("rx " + chunk);
      if (chunk != "box\n") return;
      queue.addChunk("before\n");
      c.loss();
      events.push_back("box closes");
    };
    queue.addChunk("box\n");
    EXPECT_FALSE(queue.deliver(10));
    EXPECT_EQ(events, (std::vector<std::string>{"rx box\n", "let go", "box closes", "rx before\n", c.news}));

    events.clear();
    queue.addChunk("idle\n");
    c.loss();
    EXPECT_FALSE(queue.deliver(10));
    EXPECT_EQ(events, (std::vector<std::string>{"rx idle\n", c.news}));
  }
}

// A noisy line behind a box is cut again and again: one piece of news
// waits, after the newest cut, whatever the number of cuts; the lines
// between them are bounded as any lines are.
TEST_F(QueueFixture, OfManyCutsBehindABoxOneDataLossWaitsAfterTheNewestLine) {
  constexpr int kCuts = 10000;
  size_t mostWaiting = 0;
  queue.onChunk = [&](const std::string& chunk) {
    events.push_back("rx " + chunk);
    if (chunk != "box\n") return;
    for (int i = 0; i < kCuts; ++i) {
      queue.addDataLost("cut");
      mostWaiting = std::max(mostWaiting, queue.pendingEvents());
    }
    for (int i = 0; i < kCuts; ++i) {
      queue.addChunk("+++" + std::to_string(i));
      queue.addDataLost("cut");
    }
    mostWaiting = std::max(mostWaiting, queue.pendingEvents());
  };
  queue.addChunk("box\n");
  EXPECT_FALSE(queue.deliver(100000));
  EXPECT_EQ(mostWaiting, static_cast<size_t>(kCuts) + 1);
  EXPECT_EQ(count("data lost cut"), 1u);
  EXPECT_EQ(events.back(), "data lost cut");
  EXPECT_EQ(events[events.size() - 2], "rx +++" + std::to_string(kCuts - 1));
  // Every cut let go at once: what the merged news would have let go
  // later is not held meanwhile.
  EXPECT_EQ(count("let go"), 2u * kCuts);
}

// Lines dropped past the bound while a cut's news waits: still one piece
// of news, and what the drop would have let go goes at once.
TEST_F(QueueFixture, ADropWhileADataLossWaitsAddsNoSecondNews) {
  queue.addDataLost("cut");
  const std::string line = lines(1, 1024);
  for (size_t i = 0; i <= ReceiveQueue::kMaxWaitingBytes / line.size(); ++i) queue.addChunk(line);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(count("let go"), 1u);
  while (queue.deliver(1000)) {
  }
  EXPECT_EQ(count("data lost cut"), 1u);
  EXPECT_EQ(count("data lost empfangene Zeilen verworfen, w\xE4hrend das Programm besch\xE4" "ftigt war"), 0u);
}

TEST_F(QueueFixture, ClearForgetsWhatWaits) {
  queue.addChunk("+CKEV: 5,1\r\n");
  queue.addLost("gone");
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.waitingBytes(), 0u);
  EXPECT_FALSE(queue.deliver(10));
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace fw::serial
