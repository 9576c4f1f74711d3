#pragma once
// The desktop program on a Wayland compositor: the real fernwink on a sway
// of the test's own, its windows offscreen so that wev, the observer, is
// the only window and keeps the focus, linked to the simulated phone.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "ProgramRun.h"
#include "SwayServer.h"
#include "WevObserver.h"

namespace fw::e2e {

struct WaylandRun : ProgramRun {
  test::SwayServer sway;
  test::WevObserver wev;

  void SetUp() override;

  // Starts the program with `input` as FERNWINK_INPUT (none: auto); true
  // once it has linked with the phone and its keyboard has reached wev.
  bool startLinked(const char* input = nullptr);
};

using fw::test::pressed;
using fw::test::released;

}  // namespace fw::e2e
