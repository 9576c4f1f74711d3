#pragma once
// The desktop program on a Wayland compositor: the real fernwink on a sway
// of the test's own, its windows offscreen so that wev, the observer, is
// the only window and keeps the focus, linked to the simulated phone.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "PhoneSim.h"
#include "SwayServer.h"
#include "WevObserver.h"

namespace fw::e2e {

struct WaylandRun : ::testing::Test {
  test::SwayServer sway;
  test::WevObserver wev;
  std::unique_ptr<phonesim::test::PhoneSim> phone;
  std::string folder;  // FERNWINK_HOME
  pid_t program = -1;

  void SetUp() override;
  void TearDown() override;

  std::string phonePath() const { return folder + "/phone"; }
  void startPhone();
  // Starts the program with `input` as FERNWINK_INPUT (none: auto); true
  // once it has linked with the phone and its keyboard has reached wev.
  bool startLinked(const char* input = nullptr);
  int logCount(const std::string& text) const;
  bool waitForLog(const std::string& text, int count = 1, int ms = 10000) const;
  void phoneKeys(const std::string& script, int keyLines);
};

std::string pressed(unsigned evdevKey);
std::string released(unsigned evdevKey);

}  // namespace fw::e2e
