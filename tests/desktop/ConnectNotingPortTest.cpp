// The program's serial port tells the input backend of each port opened,
// and passes everything else through both ways.
#include <gtest/gtest.h>

#include "ConnectNotingPort.h"
#include "fake/FakeSerialPort.h"
#include "fake/Transcript.h"

namespace fw::desktop {
namespace {

struct ConnectNotingPortTest : ::testing::Test {
  fake::Transcript transcript;
  fake::FakeSerialPort serial{transcript};
  int connects = 0;
  ConnectNotingPort port{serial, [this] { ++connects; }};
};

TEST_F(ConnectNotingPortTest, EachPortOpenedIsToldAndAFailedOpenIsNot) {
  std::string reason;
  EXPECT_TRUE(port.open("/dev/pts/3", reason));
  EXPECT_EQ(connects, 1);
  port.close();
  serial.setFailOpen(true);
  EXPECT_FALSE(port.open("/dev/pts/3", reason));
  EXPECT_EQ(connects, 1);
  serial.setFailOpen(false);
  EXPECT_TRUE(port.open("/dev/pts/3", reason));
  EXPECT_EQ(connects, 2);
  EXPECT_TRUE(port.isOpen());
}

// An open that answers later is told when it answers, and only if it opened.
TEST_F(ConnectNotingPortTest, AnOpenThatAnswersLaterIsToldWhenItOpened) {
  serial.setOpenWaits(true);
  std::vector<std::string> answers;
  const auto record = [&](bool opened, const std::string& reason) {
    answers.push_back(opened ? "opened" : "failed: " + reason);
  };
  port.openAsync("bluetooth:00:1A:7D:DA:71:13", record);
  EXPECT_EQ(connects, 0);
  serial.finishOpen(false, "Host is down");
  EXPECT_EQ(connects, 0);
  port.openAsync("bluetooth:00:1A:7D:DA:71:13", record);
  serial.finishOpen(true);
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(answers, (std::vector<std::string>{"failed: Host is down", "opened"}));
}

TEST_F(ConnectNotingPortTest, ThePortsNamesAndTheirChangesPassThrough) {
  int changes = 0;
  port.onPortsChanged = [&] { ++changes; };
  serial.setDisplayName("bluetooth:00:1A:7D:DA:71:13", "Nokia 6230i (Bluetooth)");
  serial.changePorts({"bluetooth:00:1A:7D:DA:71:13"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(port.displayName("bluetooth:00:1A:7D:DA:71:13"), "Nokia 6230i (Bluetooth)");
  EXPECT_EQ(port.availablePorts(), std::vector<std::string>{"bluetooth:00:1A:7D:DA:71:13"});
}

TEST_F(ConnectNotingPortTest, WhatThePortHearsReachesTheProgram) {
  std::vector<std::string> heard;
  port.onReceived = [&](const std::string& chunk) { heard.push_back("received " + chunk); };
  port.onLost = [&](const std::string& reason) { heard.push_back("lost " + reason); };
  port.onDataLost = [&](const std::string& reason) { heard.push_back("data lost " + reason); };
  port.onLossPending = [&] { heard.push_back("loss pending"); };
  std::string reason;
  ASSERT_TRUE(port.open("/dev/pts/3", reason));
  serial.receive("+CKEV: 1,1\r\n");
  serial.onLossPending();
  serial.onDataLost("cut");
  serial.lose("gone");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"received +CKEV: 1,1\r\n", "loss pending", "data lost cut", "lost gone"}));
}

}  // namespace
}  // namespace fw::desktop
