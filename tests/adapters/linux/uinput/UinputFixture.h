#pragma once
// The uinput adapters on the recording stand-in: the lines it wrote for each
// ioctl and write, and the reports the adapters gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportLog.h"

namespace fw::uinput::test {

using Lines = std::vector<std::string>;

struct UinputFixture : ::testing::Test {
  fw::test::ReportLog report;
  std::string log;

  void SetUp() override;
  void TearDown() override;

  // Everything the stand-in saw, one line a call or event.
  Lines calls() const;
  // The calls after the device was made (after UI_DEV_CREATE).
  Lines callsAfterCreate() const;
  // The lines of one report: the write, each event and the SYN_REPORT.
  static Lines stroke(const Lines& events);
  static std::string event(unsigned type, unsigned code, int value);
  static std::string key(unsigned code, bool press) { return event(1, code, press ? 1 : 0); }

  static void failWrites(bool fail);
  static void failOpen(bool fail);
};

}  // namespace fw::uinput::test
