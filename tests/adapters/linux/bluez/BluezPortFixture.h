#pragma once
// The BlueZ port on a fake BlueZ with one adapter, and what the core would
// see of it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "FakeBluez.h"
#include "RecordingReporter.h"
#include "linux/bluez/BluezSerialPort.h"

namespace fw::test {

inline const QString kPhone = QStringLiteral("00:1A:7D:DA:71:13");
inline const std::string kPhoneName = "bluetooth:00:1A:7D:DA:71:13";

struct OpenResult {
  bool opened = false;
  std::string reason;
};

class BluezPortFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bluez.ready()) << bluez.error().toStdString(); }

  bluez::BluezSerialPort& makePort() {
    port = std::make_unique<bluez::BluezSerialPort>(reporter);
    port->onReceived = [this](const std::string& chunk) { received += chunk; };
    port->onLost = [this](const std::string& reason) { lost.push_back(reason); };
    port->onPortsChanged = [this] { ++changes; };
    return *port;
  }

  // Opens `name` and waits for its answer.
  OpenResult open(const std::string& name = kPhoneName) {
    std::optional<OpenResult> result;
    port->openAsync(name, [&](bool opened, const std::string& reason) { result = OpenResult{opened, reason}; });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }, 10000)) << "no answer to the open of " << name;
    return result.value_or(OpenResult{false, "no answer"});
  }

  bool receivedHas(const std::string& text) {
    return spinUntil([&] { return received.find(text) != std::string::npos; }, 5000);
  }

  FakeBluez bluez;
  RecordingReporter reporter;
  std::unique_ptr<bluez::BluezSerialPort> port;
  std::string received;
  std::vector<std::string> lost;
  int changes = 0;
};

}  // namespace fw::test
