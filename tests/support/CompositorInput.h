#pragma once
// A test of a Wayland backend's keys and pointer on a compositor of its
// own, watched by wev in another process. Each backend's fixture starts
// its compositor and makes its adapters; the suites of what every backend
// must do (CompositorKeysSuite.h, CompositorPointerSuite.h) run on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ReportLog.h"
#include "WevObserver.h"
#include "platform/KeyInjector.h"
#include "platform/Pointer.h"

namespace fw::test {

using Events = std::vector<std::string>;

struct Point {
  int x, y;
};

// A Windows key code with its flags, and the evdev key it must strike.
struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  unsigned key;
};

struct CompositorInput : ::testing::Test {
  WevObserver wev;
  ReportLog report;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;

  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | KEYEVENTF_KEYUP); }
  // Every event wev was sent up to now: a marker key struck through the
  // adapter's own connection or session, which keeps the order, ends what
  // there is.
  Events seen();

  // What each backend's fixture tells.
  // The report lines of a backend in use, from the first.
  virtual Events usingLines() const = 0;
  // The repeat settings the compositor hands its clients.
  virtual std::string repeatInfo() const = 0;
  // Keys beyond the ones every backend strikes.
  virtual std::vector<KeyCase> extraKeys() const { return {}; }
  virtual void remakeKeys() = 0;
  virtual void stopCompositor() = 0;
  // The start of the one line that tells the compositor has gone.
  virtual std::string lostLine() const = 0;
  // Lets time pass as the backend needs it to (a D-Bus backend's replies
  // come through the event loop).
  virtual void pause(int ms);

  // The pointer, for the pointer suite.
  // Brings the pointer onto wev's window and returns where wev saw it;
  // `tracked` is where the adapter has put it.
  virtual Point pointerOnWindow(Point& tracked);
  virtual void move(int x, int y) { pointer->setPosition(x, y); }
  // Where wev saw the pointer last, from what it was sent up to now.
  virtual Point lastMotion();
};

// The button lines among the events.
Events buttonsOf(const Events& events);

}  // namespace fw::test
