// The replies to the three AT+CMER commands, byte for byte, in every mode.
#include <gtest/gtest.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

const std::string kEnable1 = "AT+CMER=3,1,0,0,0\r";
const std::string kEnable2 = "AT+CMER=3,2,0,0,0\r";
const std::string kDisable = "AT+CMER=0,0,0,0,0\r";
const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";
const std::string kNoise = "\r\n+CREG: 1\r\n";

struct CmerCase {
  std::string mode;
  std::string enable1, enable2, disable;  // the replies; empty: none at all
};

void PrintTo(const CmerCase& c, std::ostream* os) { *os << c.mode; }

class CmerModes : public ::testing::TestWithParam<CmerCase> {};

TEST_P(CmerModes, AnswerEachCommandAsThePhoneKindDoes) {
  const CmerCase& c = GetParam();
  PhoneSim sim({"--mode", c.mode, "--stay"});
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  for (const auto& [command, reply] : {std::pair{kEnable1, c.enable1}, {kEnable2, c.enable2}, {kDisable, c.disable}}) {
    SCOPED_TRACE(command);
    if (reply.empty()) {
      device.send(command);
      EXPECT_EQ(device.readFor(300ms), "");
    } else {
      EXPECT_EQ(device.ask(command, reply), reply);
    }
  }
  EXPECT_EQ(device.readFor(150ms), "") << "nothing beyond the replies";
  EXPECT_EQ(sim.terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneSim, CmerModes,
    ::testing::Values(CmerCase{"ok", kOk, kOk, kOk}, CmerCase{"fallback", kError, kOk, kOk},
                      CmerCase{"error", kError, kError, kOk},
                      CmerCase{"echo", kEnable1 + kOk, kEnable2 + kOk, kDisable + kOk},
                      CmerCase{"silent", "", "", ""},
                      CmerCase{"noise", kNoise + kOk, kNoise + kOk, kNoise + kOk},
                      CmerCase{"split", kOk, kOk, kOk}),
    [](const auto& test) { return test.param.mode; });

TEST(PhoneSimSplit, CutsEachReplyIntoTwoWrites) {
  PhoneSim sim({"--mode", "split", "--stay", "--verbose"});
  Device device(sim.device());
  EXPECT_EQ(device.ask(kEnable1, kOk), kOk);
  EXPECT_EQ(device.ask(kDisable, kOk), kOk);
  EXPECT_EQ(sim.terminate(), 0);
  const std::string expected =
      "fernwink-phonesim: received \"AT+CMER=3,1,0,0,0\\r\"\n"
      "fernwink-phonesim: sent \"\\r\\nO\"\n"
      "fernwink-phonesim: sent \"K\\r\\n\"\n"
      "fernwink-phonesim: received \"AT+CMER=0,0,0,0,0\\r\"\n"
      "fernwink-phonesim: sent \"\\r\\nO\"\n"
      "fernwink-phonesim: sent \"K\\r\\n\"\n";
  EXPECT_EQ(sim.err(), expected);
}

TEST(PhoneSimEcho, FollowsAte1AndAte0InAnyMode) {
  struct Step {
    std::string command, reply;
  };
  const std::vector<Step> steps = {
      {"AT\r", kOk},
      {"ATE1\r", kOk},  // the line that switches echo on is not itself echoed
      {"AT\r", "AT\r" + kOk},
      {"ate0\r", "ate0\r" + kOk},
      {"AT\r", kOk},
  };
  for (const std::string mode : {"ok", "fallback", "noise"}) {
    SCOPED_TRACE(mode);
    PhoneSim sim({"--mode", mode, "--stay"});
    Device device(sim.device());
    for (const auto& step : steps) EXPECT_EQ(device.ask(step.command, step.reply), step.reply) << step.command;
    const std::string twoInOneWrite = kOk + "AT\r" + kOk;
    EXPECT_EQ(device.ask("ATE1\rAT\r", twoInOneWrite), twoInOneWrite);
  }
}

TEST(PhoneSimEcho, EchoModeStopsEchoingAfterAte0) {
  PhoneSim sim({"--mode", "echo", "--stay"});
  Device device(sim.device());
  EXPECT_EQ(device.ask("ATE0\r", "ATE0\r" + kOk), "ATE0\r" + kOk);
  EXPECT_EQ(device.ask(kEnable1, kOk), kOk);
}

}  // namespace
}  // namespace fw::phonesim::test
