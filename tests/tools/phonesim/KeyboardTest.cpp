// Typing on a terminal: one key per character, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>

#include <termios.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

bool lineMode(int fd) {
  termios t{};
  return tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

TEST(PhoneSimKeyboard, EachCharacterIsATapAndQQuits) {
  PhoneSim sim({"--always"}, true);
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  EXPECT_FALSE(lineMode(sim.keyboardTerminal())) << "one character at a time, no echo";
  sim.input("5*");
  const std::string expected = "+CKEV: 5,1\r\n+CKEV: 5,0\r\n+CKEV: *,1\r\n+CKEV: *,0\r\n";
  EXPECT_EQ(device.read(expected.size()), expected);
  sim.input("q");
  EXPECT_EQ(sim.finish(), 0);
  EXPECT_TRUE(lineMode(sim.keyboardTerminal())) << "settings restored";
}

TEST(PhoneSimKeyboard, KeysWhileReportingIsOffAreNotSent) {
  PhoneSim sim({}, true);
  Device device(sim.device());
  sim.input("5");
  EXPECT_EQ(device.readFor(300ms), "");
  EXPECT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", "\r\nOK\r\n"), "\r\nOK\r\n");
  sim.input("6");
  EXPECT_EQ(device.read(26), "+CKEV: 6,1\r\n+CKEV: 6,0\r\n");
  sim.input("\x04");
  EXPECT_EQ(sim.finish(), 0) << "Ctrl-D quits";
  EXPECT_NE(sim.err().find("key reporting is off; 5 not sent"), std::string::npos) << sim.err();
}

TEST(PhoneSimKeyboard, TerminalIsRestoredOnSignals) {
  for (const int number : {SIGINT, SIGTERM}) {
    PhoneSim sim({}, true);
    ASSERT_FALSE(sim.device().empty());
    EXPECT_FALSE(lineMode(sim.keyboardTerminal()));
    kill(sim.pid(), number);
    EXPECT_EQ(sim.finish(), 0) << number;
    EXPECT_TRUE(lineMode(sim.keyboardTerminal())) << number;
  }
}

}  // namespace
}  // namespace fw::phonesim::test
