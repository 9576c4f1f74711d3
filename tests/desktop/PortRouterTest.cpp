// The desktop's one port: serial devices and paired phones in one list,
// each name opened by its own port, and what either hears passed on.
#include <gtest/gtest.h>

#include "PortRouter.h"
#include "fake/FakeSerialPort.h"
#include "fake/Transcript.h"

namespace fw::desktop {
namespace {

const std::string kPhone = "bluetooth:00:1A:7D:DA:71:13";

std::string text(const fake::Transcript& transcript) {
  std::string all;
  for (const auto& line : transcript.lines()) all += line.printed + "\n";
  return all;
}

struct PortRouterTest : ::testing::Test {
  void SetUp() override {
    devices.setPorts({"/dev/ttyS0", "/dev/rfcomm0"});
    phones.setPorts({kPhone});
    phones.setDisplayName(kPhone, "Nokia 6230i (Bluetooth)");
    port.onReceived = [this](const std::string& chunk) { heard.push_back("received " + chunk); };
    port.onLost = [this](const std::string& reason) { heard.push_back("lost " + reason); };
    port.onDataLost = [this](const std::string& reason) { heard.push_back("data lost " + reason); };
    port.onLossPending = [this] { heard.push_back("loss pending"); };
    port.onPortsChanged = [this] { heard.push_back("ports changed"); };
  }
  // Opens `name`; the answer.
  std::string open(const std::string& name) {
    std::string answer = "none";
    port.openAsync(name, [&](bool opened, const std::string& reason) { answer = opened ? "opened" : reason; });
    return answer;
  }

  fake::Transcript devicesLog, phonesLog;
  fake::FakeSerialPort devices{devicesLog};
  fake::FakeSerialPort phones{phonesLog};
  PortRouter port{devices, phones};
  std::vector<std::string> heard;
};

TEST_F(PortRouterTest, ListsTheDevicesThenThePhonesEachShownByItsOwnPort) {
  EXPECT_EQ(port.availablePorts(), (std::vector<std::string>{"/dev/ttyS0", "/dev/rfcomm0", kPhone}));
  EXPECT_EQ(port.displayName(kPhone), "Nokia 6230i (Bluetooth)");
  EXPECT_EQ(port.displayName("/dev/ttyS0"), "/dev/ttyS0");
}

TEST_F(PortRouterTest, EachNameOpensOnItsOwnPortAndTheOtherIsLeftClosed) {
  EXPECT_EQ(open(kPhone), "opened");
  EXPECT_TRUE(phones.isOpen());
  EXPECT_FALSE(devices.isOpen());
  port.write("AT\r");
  EXPECT_EQ(open("/dev/ttyS0"), "opened");
  EXPECT_FALSE(phones.isOpen()) << "the phone is let go when a device is opened";
  EXPECT_TRUE(devices.isOpen());
  EXPECT_TRUE(port.isOpen());
  port.close();
  EXPECT_FALSE(devices.isOpen());
  EXPECT_FALSE(port.isOpen());
  EXPECT_NE(text(phonesLog).find("write"), std::string::npos) << text(phonesLog);
  EXPECT_EQ(text(devicesLog).find("write"), std::string::npos) << text(devicesLog);
}

TEST_F(PortRouterTest, WhatEitherPortHearsIsPassedOn) {
  ASSERT_EQ(open(kPhone), "opened");
  phones.receive("+CKEV: 5,1\r\n");
  phones.onLossPending();
  devices.onDataLost("cut");
  phones.lose("gone");
  devices.changePorts({"/dev/ttyS0"});
  phones.changePorts({});
  EXPECT_EQ(heard, (std::vector<std::string>{"received +CKEV: 5,1\r\n", "loss pending", "data lost cut", "lost gone",
                                             "ports changed", "ports changed"}));
}

TEST_F(PortRouterTest, AnOpenOfAPhoneWaitsForItsPortsAnswer) {
  phones.setOpenWaits(true);
  EXPECT_EQ(open(kPhone), "none");
  EXPECT_TRUE(phones.openWaiting());
  port.close();
  EXPECT_FALSE(phones.openWaiting()) << "a close abandons the open under way";
}

}  // namespace
}  // namespace fw::desktop
