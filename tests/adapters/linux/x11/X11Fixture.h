#pragma once
// A test on its own X server, watched by an observer process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputObserver.h"
#include "ReportLog.h"
#include "XvfbServer.h"
#include "linux/x11/X11Connection.h"

typedef struct _XDisplay Display;

namespace fw::x11::test {

using fw::test::InputObserver;
using fw::test::XvfbServer;

struct X11Fixture : ::testing::Test {
  XvfbServer server;
  InputObserver observer;
  // The test's own connection, for reading the server's state back.
  Display* client() const { return client_; }
  fw::test::ReportLog report;
  std::shared_ptr<X11Connection> connection;

  void SetUp() override;
  void TearDown() override;
  // The server has handled every request the adapters sent.
  void syncAdapters() const;
  // The keycode the server's keymap has for `keysym` (0 for none).
  unsigned keycodeOf(unsigned long keysym) const;
  // A keycode that the keymap leaves empty; each call another one.
  unsigned spareKeycode();
  // Puts `keysym` on an empty keycode, as a user's layout could; its keycode.
  unsigned bindSpare(unsigned long keysym);
  // Every event the observer saw up to now: a marker key struck through the
  // test's own connection ends what is there to see.
  std::vector<std::string> seen();

 private:
  Display* client_ = nullptr;
  unsigned marker_ = 0;
  unsigned lastSpare_ = 0;
};

std::string press(unsigned keycode);
std::string release(unsigned keycode);

}  // namespace fw::x11::test
