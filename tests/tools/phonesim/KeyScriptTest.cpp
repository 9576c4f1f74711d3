// Every script action gives exactly its bytes; bad lines are named.
#include <gtest/gtest.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

struct ScriptCase {
  std::string name, script, bytes;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptActions : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptActions, SendExactlyTheirBytesFromStdin) {
  PhoneSim sim({"--always"});
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  sim.input(GetParam().script);
  sim.closeInput();
  EXPECT_EQ(device.read(GetParam().bytes.size()), GetParam().bytes);
  EXPECT_EQ(device.readFor(100ms), "");
  EXPECT_EQ(sim.finish(), 0) << "the end of the script ends the phone";
}

TEST_P(ScriptActions, SendExactlyTheirBytesFromAFile) {
  const ScriptFile file(GetParam().script);
  PhoneSim sim({"--always", "--script", file.path});
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  EXPECT_EQ(device.read(GetParam().bytes.size()), GetParam().bytes);
  EXPECT_EQ(sim.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneSim, ScriptActions,
    ::testing::Values(
        ScriptCase{"press", "press 5\n", "+CKEV: 5,1\r\n"},
        ScriptCase{"release", "release 5\n", "+CKEV: 5,0\r\n"},
        ScriptCase{"tap", "tap *\ntap #\n", "+CKEV: *,1\r\n+CKEV: *,0\r\n+CKEV: #,1\r\n+CKEV: #,0\r\n"},
        ScriptCase{"hold", "hold 7 50\n", "+CKEV: 7,1\r\n+CKEV: 7,0\r\n"},
        ScriptCase{"wait", "press 1\nwait 30\nrelease 1", "+CKEV: 1,1\r\n+CKEV: 1,0\r\n"},
        ScriptCase{"raw", "raw \"+CKEV: 5,\"\nraw \"\\r\\n\\t\\\"\\\\\\x1b\\xFF\"\n",
                   "+CKEV: 5,\r\n\t\"\\\x1b\xFF"},
        ScriptCase{"quoted", "press quoted +\nrelease quoted \"+\"\n", "+CKEV: \"+\",1\r\n+CKEV: \"+\",0\r\n"},
        ScriptCase{"manufacturer", "press \":A\"\nrelease :A\n", "+CKEV: :A,1\r\n+CKEV: :A,0\r\n"},
        ScriptCase{"esc", "press esc B\nrelease \"\\x1bB\"\n", "+CKEV: \x1b" "B,1\r\n+CKEV: \x1b" "B,0\r\n"},
        ScriptCase{"quotedPair", "tap quoted esc B\n", "+CKEV: \"\x1b" "B\",1\r\n+CKEV: \"\x1b" "B\",0\r\n"},
        ScriptCase{"wordsAsKeys", "tap \"q\"\npress quoted :\n", "+CKEV: q,1\r\n+CKEV: q,0\r\n+CKEV: \":\",1\r\n"},
        ScriptCase{"commentsAndBlanks", "# a comment\n\n   \n  # indented\r\npress 0\r\n", "+CKEV: 0,1\r\n"}),
    [](const auto& test) { return test.param.name; });

struct BadLine {
  std::string line, message;
};

const std::vector<BadLine> kBadLines = {
    {"press", "missing a key"},
    {"press 55", "bad key '55': a key is one character, or ':' or esc and one more"},
    {"press ab", "bad key 'ab': a key is one character, or ':' or esc and one more"},
    {"press esc", "missing the character after esc"},
    {"tap \"\\r\"", "a key cannot be a line end; use raw"},
    {"hold 5", "missing a time in milliseconds"},
    {"wait x", "bad time 'x': milliseconds from 0 to 86400000"},
    {"wait -5", "bad time '-5': milliseconds from 0 to 86400000"},
    {"wait 10 20", "unexpected '20' at the end"},
    {"raw abc", "raw takes its bytes in double quotes"},
    {"raw \"abc", "unterminated string"},
    {"raw \"\\q\"", "unknown escape \\q"},
    {"raw \"\\x4\"", "\\x needs two hex digits"},
    {"jump 5", "unknown action 'jump' (press, release, tap, hold, wait, raw)"},
};

TEST(PhoneSimScript, BadLineInAFileIsNamedBeforeAnythingRuns) {
  for (const auto& bad : kBadLines) {
    SCOPED_TRACE(bad.line);
    const ScriptFile file("# two good lines first\ntap 1\n" + bad.line + "\ntap 2\n");
    PhoneSim sim({"--script", file.path});
    EXPECT_EQ(sim.finish(), 2);
    EXPECT_EQ(sim.out(), "") << "no device is made for a broken script";
    EXPECT_EQ(sim.err(), "fernwink-phonesim: " + file.path + ":3: " + bad.message + "\n");
  }
}

TEST(PhoneSimScript, BadLineOnStdinEndsThePhoneAfterTheGoodOnes) {
  PhoneSim sim({"--always"});
  Device device(sim.device());
  sim.input("tap 1\n\nfly away\ntap 2\n");
  EXPECT_EQ(sim.finish(), 2);
  EXPECT_NE(sim.err().find("fernwink-phonesim: stdin:3: unknown action 'fly'"), std::string::npos) << sim.err();
}

TEST(PhoneSimScript, UnreadableScriptFile) {
  PhoneSim sim({"--script", "/nonexistent/keys.txt"});
  EXPECT_EQ(sim.finish(), 2);
  EXPECT_EQ(sim.err(), "fernwink-phonesim: /nonexistent/keys.txt: cannot read the script\n");
}

TEST(PhoneSimScript, StayKeepsTheDeviceAfterTheScript) {
  PhoneSim sim({"--always", "--stay"});
  Device device(sim.device());
  sim.input("tap 3\n");
  sim.closeInput();
  EXPECT_EQ(device.read(26), "+CKEV: 3,1\r\n+CKEV: 3,0\r\n");
  EXPECT_EQ(sim.finish(500ms), -1) << "still running after the script";
  EXPECT_EQ(device.ask("AT\r", "\r\nOK\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(sim.terminate(), 0);
}

}  // namespace
}  // namespace fw::phonesim::test
