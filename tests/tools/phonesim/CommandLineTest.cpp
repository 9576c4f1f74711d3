// Help, version and the messages for a wrong command line.
#include <gtest/gtest.h>

#include <csignal>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

TEST(PhoneSimCommandLine, HelpDescribesModesAndScript) {
  PhoneSim sim({"--help"});
  EXPECT_EQ(sim.finish(), 0);
  const std::string help = sim.out();
  EXPECT_TRUE(help.starts_with("usage: fernwink-phonesim [OPTION]...\n")) << help;
  for (const char* word : {"fallback", "silent", "split", "hold KEY MS", "raw \"BYTES\"", "quoted", "Ctrl-D", "--hold KEYS"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(PhoneSimCommandLine, Version) {
  PhoneSim sim({"--version"});
  EXPECT_EQ(sim.finish(), 0);
  EXPECT_EQ(sim.out(), "fernwink-phonesim " FERNWINK_VERSION "\n");
}

TEST(PhoneSimCommandLine, WrongUseIsNamedWithStatus2) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"/dev/ttyS0"}, "unknown option '/dev/ttyS0'"},
      {{"--mode"}, "--mode needs a value"},
      {{"--mode", "loud"}, "unknown mode 'loud' (ok, fallback, error, echo, silent, noise, split)"},
      {{"--mode=loud"}, "unknown mode 'loud' (ok, fallback, error, echo, silent, noise, split)"},
      {{"--stay=yes"}, "--stay takes no value"},
      {{"--link", ""}, "--link needs a path"},
      {{"--hold"}, "--hold needs a value"},
      {{"--hold="}, "--hold needs keys"},
      {{"--hold", "2q"}, "--hold takes visible keys other than q, not '2q'"},
      {{"--hold", "2 4"}, "--hold takes visible keys other than q, not '2 4'"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    PhoneSim sim(args);
    EXPECT_EQ(sim.finish(), 2);
    EXPECT_EQ(sim.out(), "");
    EXPECT_EQ(sim.err(), "fernwink-phonesim: " + message + "\nTry 'fernwink-phonesim --help'.\n");
  }
}

TEST(PhoneSimCommandLine, SignalsEndItCleanly) {
  for (const int number : {SIGINT, SIGTERM}) {
    PhoneSim sim({"--stay"});
    ASSERT_FALSE(sim.device().empty());
    ASSERT_TRUE(sim.running());
    kill(sim.pid(), number);
    EXPECT_EQ(sim.finish(), 0) << number;
  }
}

}  // namespace
}  // namespace fw::phonesim::test
