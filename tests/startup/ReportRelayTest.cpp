// The adapters are made before the program whose log hears their reports:
// what they said meanwhile reaches the log once it is attached, in its
// order and each report of its kind, and later reports go straight on.
#include "startup/ReportRelay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportLog.h"

namespace fw::startup {
namespace {

using Lines = std::vector<std::string>;

TEST(ReportRelay, WhatWasSaidBeforeTheLogReachesItInOrderWhenAttached) {
  ReportRelay relay;
  {
    // The adapters' texts are gone by the time the log is attached.
    std::string backend = "X11";
    std::string reason = "no PulseAudio server";
    relay.using_("windows", backend);
    relay.unavailable("volume", reason);
    relay.failed("keys", std::string("XTest is missing"));
    relay.using_("keys", "wlr");
    backend.assign(backend.size(), '#');
    reason.assign(reason.size(), '#');
  }
  test::ReportLog log;
  relay.attach(log);
  EXPECT_EQ(log.lines, (Lines{"using windows: X11", "unavailable volume: no PulseAudio server",
                              "failed keys: XTest is missing", "using keys: wlr"}));
}

TEST(ReportRelay, OnceAttachedEachReportGoesStraightOn) {
  ReportRelay relay;
  test::ReportLog log;
  relay.attach(log);
  EXPECT_TRUE(log.lines.empty());
  relay.failed("sound", "no device");
  EXPECT_EQ(log.lines, (Lines{"failed sound: no device"}));
  relay.unavailable("power", "no logind");
  relay.using_("pointer", "uinput");
  EXPECT_EQ(log.lines, (Lines{"failed sound: no device", "unavailable power: no logind", "using pointer: uinput"}));
}

TEST(ReportRelay, AHeldReportIsPassedOnlyOnce) {
  ReportRelay relay;
  relay.failed("serial", "busy");
  test::ReportLog first;
  relay.attach(first);
  test::ReportLog second;
  relay.attach(second);
  relay.using_("keys", "x11");
  EXPECT_EQ(first.lines, (Lines{"failed serial: busy"}));
  EXPECT_EQ(second.lines, (Lines{"using keys: x11"}));
}

}  // namespace
}  // namespace fw::startup
