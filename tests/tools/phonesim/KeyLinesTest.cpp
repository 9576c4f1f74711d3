// When key lines go out: only while key reporting is on, unless --always.
#include <gtest/gtest.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

const std::string kOk = "\r\nOK\r\n";
const std::string kTap5 = "+CKEV: 5,1\r\n+CKEV: 5,0\r\n";

TEST(PhoneSimKeys, WaitForTheEnableAndStopAtTheDisable) {
  PhoneSim sim({"--stay"});
  Device device(sim.device());
  sim.input("tap 5\n");
  EXPECT_EQ(device.readFor(300ms), "") << "no key before reporting is on";
  EXPECT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", kOk + kTap5), kOk + kTap5);

  EXPECT_EQ(device.ask("AT+CMER=0,0,0,0,0\r", kOk), kOk);
  sim.input("tap 7\n");
  EXPECT_EQ(device.readFor(300ms), "") << "no key after the disable";
  const std::string tap7 = kOk + "+CKEV: 7,1\r\n+CKEV: 7,0\r\n";
  EXPECT_EQ(device.ask("AT+CMER=3,2,0,0,0\r", tap7), tap7);
  EXPECT_EQ(sim.terminate(), 0);
}

TEST(PhoneSimKeys, RejectedEnableKeepsReportingOff) {
  PhoneSim sim({"--mode", "fallback", "--stay"});
  Device device(sim.device());
  sim.input("tap 5\n");
  EXPECT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", "\r\nERROR\r\n"), "\r\nERROR\r\n");
  EXPECT_EQ(device.readFor(300ms), "");
  EXPECT_EQ(device.ask("AT+CMER=3,2,0,0,0\r", kOk + kTap5), kOk + kTap5);
}

TEST(PhoneSimKeys, AlwaysSendsWithoutAnyCommand) {
  PhoneSim sim({"--always", "--stay"});
  Device device(sim.device());
  sim.input("tap 5\n");
  EXPECT_EQ(device.read(kTap5.size()), kTap5);
}

TEST(PhoneSimKeys, WaitAndRawDoNotWaitForReporting) {
  PhoneSim sim({"--stay"});
  Device device(sim.device());
  sim.input("wait 10\nraw \"+CKEV: 1,1\\r\\n\"\n");
  EXPECT_EQ(device.read(12), "+CKEV: 1,1\r\n");
}

}  // namespace
}  // namespace fw::phonesim::test
