// The beeps reach the sound server and are heard on its null sink.
#include "linux/pulse/CanberraBeeps.h"

#include <gtest/gtest.h>

#include "PulseDaemon.h"
#include "RecordingReporter.h"
#include "SinkMonitor.h"

namespace fw::pulse {
namespace {

// The sound is heard after play() has returned: play() does not wait for it.
TEST(CanberraBeeps, EachKindIsHeardOnTheDefaultSink) {
  for (const Beep kind : {Beep::Information, Beep::Error}) {
    SCOPED_TRACE(kind == Beep::Information ? "information" : "error");
    test::PulseDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
    test::RecordingReporter reporter;
    CanberraBeeps beeps(reporter);
    test::SinkMonitor monitor;
    ASSERT_TRUE(monitor.listening());
    ASSERT_LT(monitor.loudestDuring(200), test::SinkMonitor::kAudible);
    beeps.play(kind);
    EXPECT_TRUE(monitor.hearsSoundWithin(10000));
    EXPECT_EQ(reporter.count("failed"), 0u);
    EXPECT_EQ(reporter.count("unavailable"), 0u);
  }
}

TEST(CanberraBeeps, AfterTheServerCameBackTheBeepsAreHeardAgain) {
  test::PulseDaemon daemon;
  ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
  test::RecordingReporter reporter;
  CanberraBeeps beeps(reporter);
  beeps.play(Beep::Information);
  daemon.stop();
  ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
  test::SinkMonitor monitor;
  ASSERT_TRUE(monitor.listening());
  beeps.play(Beep::Error);  // the first beep after the outage is not lost
  EXPECT_TRUE(monitor.hearsSoundWithin(10000));
  EXPECT_EQ(reporter.count("unavailable"), 0u);
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST(CanberraBeeps, ABeepWhileTheServerIsAwayIsAFailure) {
  test::PulseDaemon daemon;
  ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
  test::RecordingReporter reporter;
  CanberraBeeps beeps(reporter);
  beeps.play(Beep::Information);
  daemon.stop();
  beeps.play(Beep::Information);
  beeps.play(Beep::Error);
  EXPECT_EQ(reporter.count("failed"), 2u);
  EXPECT_EQ(reporter.count("unavailable"), 0u);
}

TEST(CanberraBeeps, WithoutAServerTheBeepsAreToldMissingOnce) {
  test::PulseDaemon daemon;  // never started
  test::RecordingReporter reporter;
  CanberraBeeps beeps(reporter);
  beeps.play(Beep::Information);
  beeps.play(Beep::Error);
  EXPECT_EQ(reporter.count("unavailable"), 1u);
  EXPECT_EQ(reporter.count("failed"), 0u);
  ASSERT_FALSE(reporter.reports.empty());
  EXPECT_EQ(reporter.reports[0].service, "Signalt\xF6ne");
}

}  // namespace
}  // namespace fw::pulse
