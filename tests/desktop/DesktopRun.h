#pragma once
// The desktop program as a user runs it: the real fernwink executable on an
// Xvfb of the test's own, linked to the simulated phone on a pty, its keys
// and pointer moves watched by an observer in another process.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "PhoneSim.h"
#include "InputObserver.h"
#include "XvfbServer.h"

typedef struct _XDisplay Display;

namespace fw::e2e {

struct Point {
  int x = 0;
  int y = 0;
};

struct DesktopRun : ::testing::Test {
  test::XvfbServer server;
  test::InputObserver observer;
  std::unique_ptr<phonesim::test::PhoneSim> phone;
  std::string folder;  // FERNWINK_HOME
  pid_t program = -1;

  void SetUp() override;
  void TearDown() override;

  // The phone's device under a fixed name that config.ini gives.
  std::string phonePath() const { return folder + "/phone"; }
  std::string secondKeyMapPath() const { return folder + "/second.kmap"; }
  std::string keyMapPath() const { return folder + "/lastkm.kmap"; }
  void startPhone();
  // Starts the program; true once it has linked with the phone.
  bool startLinked();
  // Starts the program and returns at once.
  void startProgram();
  // Whether some top-level window is shown within `ms`.
  bool waitForShownWindow(int ms = 10000) const;
  // SIGTERM, as a session's end sends it; its exit status (-2: still runs).
  int closeProgram();

  // The log lines on its standard error holding `text`.
  int logCount(const std::string& text) const;
  bool waitForLog(const std::string& text, int count = 1, int ms = 10000) const;
  // Sends phone-key script lines and waits until the program has evaluated
  // `keyLines` more key lines.
  void phoneKeys(const std::string& script, int keyLines);

  unsigned keycodeOf(unsigned long keysym) const;
  Point pointer() const;
  void movePointer(Point to) const;
  // The main window, shown.
  unsigned long mainWindow() const;
  int heightOf(unsigned long window) const;
  // Its pixels in a rectangle.
  std::string pixels(unsigned long window, int x, int y, int width, int height) const;

 private:
  void writeFiles() const;
  Display* client_ = nullptr;
};

std::string press(unsigned keycode);
std::string release(unsigned keycode);
std::string readFile(const std::string& path);

}  // namespace fw::e2e
