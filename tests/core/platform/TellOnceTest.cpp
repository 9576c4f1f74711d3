#include "platform/TellOnce.h"

#include <gtest/gtest.h>

#include "RecordingReporter.h"

namespace fw {
namespace {

using test::RecordingReporter;

TEST(TellOnce, AMissingServiceReachesTheReporterTheFirstTimeOnly) {
  RecordingReporter reporter;
  TellOnce once(reporter);
  EXPECT_FALSE(once.told("Tastatur"));
  EXPECT_TRUE(once.unavailable("Tastatur", "kein X-Server"));
  EXPECT_TRUE(once.told("Tastatur"));
  EXPECT_FALSE(once.unavailable("Tastatur", "kein X-Server"));
  EXPECT_FALSE(once.unavailable("Tastatur", "another reason"));
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, "unavailable");
  EXPECT_EQ(reporter.reports[0].service, "Tastatur");
  EXPECT_EQ(reporter.reports[0].text, "kein X-Server");
}

TEST(TellOnce, EachServiceIsToldOnItsOwn) {
  RecordingReporter reporter;
  TellOnce once(reporter);
  EXPECT_TRUE(once.unavailable("Maus", "a"));
  EXPECT_TRUE(once.unavailable("Tastatur", "b"));
  EXPECT_FALSE(once.unavailable("Maus", "c"));
  EXPECT_TRUE(once.failed("Taskleiste", "d"));
  EXPECT_FALSE(once.failed("Taskleiste", "e"));
  ASSERT_EQ(reporter.reports.size(), 3u);
  EXPECT_EQ(reporter.reports[1].service, "Tastatur");
  EXPECT_EQ(reporter.reports[2].kind, "failed");
  EXPECT_EQ(reporter.reports[2].text, "d");
}

// One lasting trouble of a service, whichever way it was told first.
TEST(TellOnce, AFailureToldOnceCountsAsTheServicesTelling) {
  RecordingReporter reporter;
  TellOnce once(reporter);
  EXPECT_TRUE(once.failed("Ton", "kein Server"));
  EXPECT_FALSE(once.unavailable("Ton", "kein Server"));
  EXPECT_EQ(reporter.reports.size(), 1u);
}

}  // namespace
}  // namespace fw
