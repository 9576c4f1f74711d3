#pragma once
// The program on its stand-in ports, two serial ports listed, with its six
// windows in the Win32 view, drawn once. The core's headers first:
// windows.h defines its key names as macros.
#include "ProgramFixture.h"
#include "base/TForm1.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"

namespace fw::winui::testing {

struct WindowsFixture : ::testing::Test, fw::testing::ProgramFixture {
  std::unique_ptr<ProgramWindows> windows;

  void SetUp() override {
    serial.setPorts({"COM1", "COM4"});
    start();
    windows = std::make_unique<ProgramWindows>(*program);
    pump();
  }
  void TearDown() override {
    windows.reset();
    program.reset();
  }
  TForm1& form1() { return program->form1(); }
  HWND handleOf(FormWindow& window, const char* name) { return window.widgetOf(name)->handle(); }
};

}  // namespace fw::winui::testing
