#pragma once
// The desktop program as a user runs it: the real fernwink executable on an
// Xvfb of the test's own, linked to the simulated phone on a pty, its keys
// and pointer moves watched by an observer in another process.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "InputObserver.h"
#include "ProgramRun.h"
#include "XvfbServer.h"

typedef struct _XDisplay Display;

namespace fw::e2e {

struct Point {
  int x = 0;
  int y = 0;
};

struct DesktopRun : ProgramRun {
  test::XvfbServer server;
  test::InputObserver observer;

  void SetUp() override;
  void TearDown() override;

  std::string secondKeyMapPath() const { return folder + "/second.kmap"; }
  std::string keyMapPath() const { return folder + "/lastkm.kmap"; }
  // Starts the program; true once it has linked with the phone.
  bool startLinked();
  // Starts the program on the X server and returns at once.
  void startOnX();
  // Whether some top-level window is shown within `ms`.
  bool waitForShownWindow(int ms = 10000) const;
  // SIGTERM, as a session's end sends it; its exit status (-2: still runs).
  int closeProgram();

  unsigned keycodeOf(unsigned long keysym) const;
  Point pointer() const;
  void movePointer(Point to) const;
  // The main window, shown.
  unsigned long mainWindow() const;
  int heightOf(unsigned long window) const;
  // Its pixels in a rectangle.
  std::string pixels(unsigned long window, int x, int y, int width, int height) const;

 private:
  void writeKeyMaps() const;
  Display* client_ = nullptr;
};

std::string press(unsigned keycode);
std::string release(unsigned keycode);

}  // namespace fw::e2e
