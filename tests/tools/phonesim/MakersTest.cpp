// The makers' AT+CMER: each profile's AT+CMER=? answer, what its set
// commands take and refuse, and how its key lines write a key.
#include <gtest/gtest.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";

struct MakerCase {
  std::string maker;
  std::string lists;                     // the AT+CMER=? answer's line
  std::vector<std::string> refused;      // set commands outside its lists
  std::string enable;                    // the command Fernwink chooses for it
  std::string tap2;                      // the key 2, pressed and released
};

void PrintTo(const MakerCase& c, std::ostream* os) { *os << c.maker; }

class Makers : public ::testing::TestWithParam<MakerCase> {};

TEST_P(Makers, AnswerRefuseAndReportAsPublished) {
  const MakerCase& c = GetParam();
  PhoneSim sim({"--maker", c.maker, "--stay"});
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  const std::string answer = "\r\n" + c.lists + "\r\n" + kOk;
  EXPECT_EQ(device.ask("AT+CMER=?\r", answer), answer);
  for (const std::string& command : c.refused) EXPECT_EQ(device.ask(command + "\r", kError), kError) << command;
  sim.input("tap 2\n");
  EXPECT_EQ(device.readFor(300ms), "") << "no key before an accepted enable";
  const std::string linked = kOk + c.tap2;
  EXPECT_EQ(device.ask(c.enable + "\r", linked), linked);
  EXPECT_EQ(device.readFor(150ms), "");
  EXPECT_EQ(sim.terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneSim, Makers,
    ::testing::Values(
        MakerCase{"default", "+CMER: (0,3),(0,1,2),(0),(0),(0)", {"AT+CMER=2,1,0,0,0", "AT+CMER=3,3,0,0,0"},
                  "AT+CMER=3,1,0,0,0", "+CKEV: 2,1\r\n+CKEV: 2,0\r\n"},
        MakerCase{"sony-ericsson", "+CMER: (0,3),(0,2),(0),(0,1),(0)",
                  {"AT+CMER=3,1,0,0,0", "AT+CMER=2,2,0,0,0", "AT+CMER=3,2,1,0,0"}, "AT+CMER=3,2,0,0,0",
                  "+CKEV: 2,1\r\n+CKEV: 2,0\r\n"},
        MakerCase{"nokia-6090", "+CMER: (2),(0,2),(0),(0,1),(0)",
                  {"AT+CMER=3,1,0,0,0", "AT+CMER=3,2,0,0,0", "AT+CMER=0,0,0,0,0", "AT+CMER=2,1,0,0,0"},
                  "AT+CMER=2,2,0,0,0", "+CKEV: 50,1\r\n+CKEV: 50,0\r\n"},
        MakerCase{"motorola-g24", "+CMER: (0),(0,1,2),(0,1),(0,1),(0)",
                  {"AT+CMER=3,1,0,0,0", "AT+CMER=3,2,0,0,0", "AT+CMER=0,1,0,0,1"}, "AT+CMER=0,1,0,0,0",
                  "+CKEV: \"2\",1\r\n+CKEV: \"2\",0\r\n"}),
    [](const auto& test) {
      std::string name = test.param.maker;
      std::erase(name, '-');
      return name;
    });

TEST(PhoneSimMakers, KeyFormsOfTheKeyboardAndOfLongerKeys) {
  // The Nokia writes a one-character key by its code, others as written;
  // the Motorola quotes every key.
  struct Case {
    std::string maker, script, lines;
  } cases[] = {
      {"nokia-6090", "tap #\npress :A\n", "+CKEV: 35,1\r\n+CKEV: 35,0\r\n+CKEV: :A,1\r\n"},
      {"motorola-g24", "tap M\npress quoted 5\n", "+CKEV: \"M\",1\r\n+CKEV: \"M\",0\r\n+CKEV: \"5\",1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maker);
    PhoneSim sim({"--maker", c.maker, "--always", "--stay"});
    Device device(sim.device());
    sim.input(c.script);
    EXPECT_EQ(device.read(c.lines.size()), c.lines);
  }
}

TEST(PhoneSimMakers, NokiaDisableIsRefusedAndReportingStaysOn) {
  PhoneSim sim({"--maker", "nokia-6090", "--stay"});
  Device device(sim.device());
  EXPECT_EQ(device.ask("AT+CMER=2,2,0,0,0\r", kOk), kOk);
  EXPECT_EQ(device.ask("AT+CMER=0,0,0,0,0\r", kError), kError);
  sim.input("tap 1\n");
  EXPECT_EQ(device.read(26), "+CKEV: 49,1\r\n+CKEV: 49,0\r\n");
  EXPECT_EQ(device.ask("AT+CMER=2,0,0,0,0\r", kOk), kOk);
  sim.input("tap 1\n");
  EXPECT_EQ(device.readFor(300ms), "") << "keyp 0 ends the reports";
}

TEST(PhoneSimMakers, UnknownMakerIsAUsageError) {
  PhoneSim sim({"--maker", "siemens"});
  EXPECT_EQ(sim.finish(), 2);
  EXPECT_NE(sim.err().find("unknown maker 'siemens' (default, sony-ericsson, nokia-6090, motorola-g24)"),
            std::string::npos)
      << sim.err();
}

}  // namespace
}  // namespace fw::phonesim::test
