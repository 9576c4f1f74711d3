// The other AT commands a phone-remote program sends, and what a phone
// says to commands it does not know.
#include <gtest/gtest.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";

struct Exchange {
  std::string command, reply;
};

void expectExchanges(const std::vector<std::string>& args, const std::vector<Exchange>& exchanges) {
  PhoneSim sim(args);
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  for (const auto& e : exchanges) EXPECT_EQ(device.ask(e.command, e.reply), e.reply) << e.command;
  EXPECT_EQ(device.readFor(150ms), "");
  EXPECT_EQ(sim.terminate(), 0);
}

TEST(PhoneSimAt, AnswersTheCommandsItKnows) {
  expectExchanges({"--stay"}, {
                                  {"AT\r", kOk},
                                  {"at\r", kOk},
                                  {"AT\r\n", kOk},  // the LF is ignored, not a second line
                                  {"\r", ""},
                                  {"ATZ\r", kOk},
                                  {"AT+CSCS=?\r", "\r\n+CSCS: (\"GSM\",\"UCS2\",\"IRA\")\r\n" + kOk},
                                  {"AT+CSCS?\r", "\r\n+CSCS: \"GSM\"\r\n" + kOk},
                                  {"AT+CSCS=\"UCS2\"\r", kOk},
                                  {"AT+CSCS?\r", "\r\n+CSCS: \"UCS2\"\r\n" + kOk},
                                  {"AT+CGMI\r", "\r\nFernwink\r\n" + kOk},
                                  {"AT+CGMM\r", "\r\nPhonesim 1\r\n" + kOk},
                                  {"AT+CMER=?\r", "\r\n+CMER: (0,3),(0,1,2),(0),(0),(0)\r\n" + kOk},
                                  {"AT+CMER?\r", "\r\n+CMER: 0,0,0,0,0\r\n" + kOk},
                                  {"AT+CMER=3,2,0,0,0\r", kOk},
                                  {"AT+CMER?\r", "\r\n+CMER: 3,2,0,0,0\r\n" + kOk},
                                  {"ATZ\r", kOk},
                                  {"AT+CMER?\r", "\r\n+CMER: 0,0,0,0,0\r\n" + kOk},
                              });
}

TEST(PhoneSimAt, GivesErrorForWhatItDoesNotKnow) {
  expectExchanges({"--stay"}, {
                                  {"AT+FOO\r", kError},
                                  {"HELLO\r", kError},
                                  {"ATE2\r", kError},
                                  {"AT+CSCS=\"UTF8\"\r", kError},
                                  {"AT+CSCS=GSM\r", kError},
                                  {"AT+CMER=3,7,0,0,0\r", kError},
                                  {"AT+CMER=3,1,1,0,0\r", kError},
                                  {"AT+CMER=3,1,0,0,0,0\r", kError},
                                  {"AT+CMER=x\r", kError},
                                  {"AT+CMER?\r", "\r\n+CMER: 0,0,0,0,0\r\n" + kOk},  // no rejected value was kept
                              });
}

TEST(PhoneSimAt, NamesTheManufacturerAndModelGiven) {
  expectExchanges({"--stay", "--manufacturer", "Nokia", "--model=6230i"},
                  {{"AT+CGMI\r", "\r\nNokia\r\n" + kOk}, {"AT+CGMM\r", "\r\n6230i\r\n" + kOk}});
}

TEST(PhoneSimAt, SilentModeAnswersNothing) {
  PhoneSim sim({"--mode", "silent", "--stay"});
  Device device(sim.device());
  device.send("AT\rATE1\rAT+CGMI\rAT+FOO\r");
  EXPECT_EQ(device.readFor(300ms), "");
}

}  // namespace
}  // namespace fw::phonesim::test
