// The record of what an input adapter holds down, on a store in memory:
// the file follows what is held with a write only when that changes, and
// what a killed run left is read once and never told twice.
#include "portable/HeldRecord.h"

#include <gtest/gtest.h>

#include "RecordingReporter.h"

namespace fw::portable {
namespace {

using Codes = std::vector<HeldCode>;

struct MemoryStore : HeldFileStore {
  std::optional<std::string> bytes;
  std::string readFailure;
  std::string writeFailure;
  int writes = 0;
  int removes = 0;

  const std::string& name() const override {
    static const std::string kName = "/run/held";
    return kName;
  }
  std::optional<std::string> read(std::string& reason) override {
    reason = readFailure;
    return readFailure.empty() ? bytes : std::nullopt;
  }
  bool write(std::string_view text, std::string& reason) override {
    ++writes;
    if (!writeFailure.empty()) return reason = writeFailure, false;
    bytes = std::string(text);
    return true;
  }
  bool remove(std::string&) override {
    ++removes;
    bytes.reset();
    return true;
  }
};

struct HeldRecordTest : ::testing::Test {
  test::RecordingReporter reporter;
  MemoryStore* store = new MemoryStore;
  HeldRecord record{std::unique_ptr<HeldFileStore>(store), "k", 1, reporter, "Tastatur"};

  static bool anyCode(const HeldCode&) { return true; }
};

TEST_F(HeldRecordTest, TheFileFollowsWhatIsHeldAndGoesWhenNothingIs) {
  record.hold({{50}});
  EXPECT_EQ(store->bytes, formatHeld("k", {{50}}));
  record.hold({{50}, {38}});
  EXPECT_EQ(store->bytes, formatHeld("k", {{38}, {50}}));
  // The same keys in another order, or a key twice, are no change.
  record.hold({{38}, {50}, {38}});
  EXPECT_EQ(store->writes, 2);
  record.hold({});
  EXPECT_EQ(store->bytes, std::nullopt);
  EXPECT_EQ(store->removes, 1);
  record.hold({});
  EXPECT_EQ(store->removes, 1);
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HeldRecordTest, AFailingWriteIsToldOnceUntilOneGoesThrough) {
  store->writeFailure = "No space left on device";
  record.hold({{38}});
  record.hold({{38}, {50}});
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, "failed");
  EXPECT_EQ(reporter.reports[0].service, "Tastatur");
  EXPECT_NE(reporter.reports[0].text.find("/run/held"), std::string::npos);
  EXPECT_NE(reporter.reports[0].text.find("No space left on device"), std::string::npos);
  store->writeFailure.clear();
  record.hold({{38}});
  EXPECT_EQ(store->bytes, formatHeld("k", {{38}}));
  store->writeFailure = "No space left on device";
  record.hold({{38}, {50}});
  EXPECT_EQ(reporter.reports.size(), 2u);
}

TEST_F(HeldRecordTest, WhatAKilledRunLeftIsGivenOnceAndTheFileRemoved) {
  store->bytes = formatHeld("k", {{38}, {50}});
  EXPECT_EQ(record.leftBehind(anyCode), (Codes{{38}, {50}}));
  EXPECT_EQ(store->bytes, std::nullopt);
  EXPECT_EQ(record.leftBehind(anyCode), Codes{});
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HeldRecordTest, NoFileIsTheUsualCaseAndSaysNothing) {
  EXPECT_EQ(record.leftBehind(anyCode), Codes{});
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HeldRecordTest, AFileThatIsNoListOrCannotBeReadGivesNothingWithOneLogLineAndIsRemoved) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage\n", ""}, {formatHeld("other", {{38}}), ""}, {"", "Permission denied"}};
  for (const auto& [bytes, failure] : cases) {
    SCOPED_TRACE(bytes + failure);
    reporter.reports.clear();
    store->bytes = bytes;
    store->readFailure = failure;
    const int removes = store->removes;
    EXPECT_EQ(record.leftBehind(anyCode), Codes{});
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].kind, "failed");
    EXPECT_NE(reporter.reports[0].text.find("/run/held"), std::string::npos);
    EXPECT_EQ(store->removes, removes + 1);
  }
}

TEST(HeldRecordWithoutStore, KeepsNothingAndFindsNothing) {
  test::RecordingReporter reporter;
  HeldRecord record(nullptr, "k", 1, reporter, "Tastatur");
  record.hold({{38}});
  EXPECT_EQ(record.leftBehind([](const HeldCode&) { return true; }), Codes{});
  EXPECT_TRUE(reporter.reports.empty());
}

}  // namespace
}  // namespace fw::portable
