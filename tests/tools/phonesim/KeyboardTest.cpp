// Typing on a terminal: one key per character, keys held until the next
// one, what the terminal shows, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <termios.h>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

const std::string kOk = "\r\nOK\r\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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

// A terminal has no key release: the keys of --hold go down when typed and
// up when the next key comes, which is then sent as it would be alone.
TEST(PhoneSimKeyboard, HeldKeysStayDownUntilTheNextKeyIsTyped) {
  PhoneSim sim({"--always", "--hold", "28"}, true);
  Device device(sim.device());
  ASSERT_TRUE(device.isOpen());
  const struct {
    const char* typed;
    std::string sent;
  } steps[] = {
      {"2", "+CKEV: 2,1\r\n"},
      {"5", "+CKEV: 2,0\r\n+CKEV: 5,1\r\n+CKEV: 5,0\r\n"},  // another key lets go, then is tapped
      {"8", "+CKEV: 8,1\r\n"},
      {"2", "+CKEV: 8,0\r\n+CKEV: 2,1\r\n"},                 // one held key after another
      {"2", "+CKEV: 2,0\r\n"},                                 // the held key again only lets go
      {"8", "+CKEV: 8,1\r\n"},
      {" ", "+CKEV: 8,0\r\n"},                                 // a blank only lets go
      {" ", ""},                                                // and with no key down sends nothing
      {"*", "+CKEV: *,1\r\n+CKEV: *,0\r\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    sim.input(step.typed);
    EXPECT_EQ(step.sent.empty() ? device.readFor(300ms) : device.read(step.sent.size()), step.sent);
    EXPECT_EQ(device.readFor(200ms), "") << "a held key sends no more until the next key";
  }
  sim.input("q");
  EXPECT_EQ(sim.finish(), 0);
  const std::string shown = sim.err();
  for (const char* line : {"2 held down: +CKEV: 2,1 (the next key typed lets it go)\n", "2 let go: +CKEV: 2,0\n",
                           "5 pressed and released: +CKEV: 5,1  +CKEV: 5,0\n", "8 let go: +CKEV: 8,0\n",
                           "but 28 stay down until the next key"})
    EXPECT_TRUE(contains(shown, line)) << line << " in\n" << shown;
}

// The phone can go while a key is down, by q or Ctrl-D or a signal: the key
// is let go first, so that the program does not go on repeating it. A
// socket keeps what was sent after the phone is gone.
TEST(PhoneSimKeyboard, AHeldKeyIsLetGoWhenThePhoneEnds) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fernwink-phonesim-keyboard-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string socket = (dir / "phone.sock").string();
  for (const char* way : {"q", "\x04", "SIGTERM"}) {
    SCOPED_TRACE(way);
    PhoneSim sim({"--socket", socket, "--hold", "4"}, true);
    ASSERT_EQ(sim.socket(), socket);
    Device link(socket);
    ASSERT_EQ(link.ask("AT+CMER=3,2,0,0,0\r", kOk), kOk);
    sim.input("4");
    ASSERT_EQ(link.read(12), "+CKEV: 4,1\r\n");
    if (std::string(way) == "SIGTERM") {
      kill(sim.pid(), SIGTERM);
    } else {
      sim.input(way);
    }
    EXPECT_EQ(sim.finish(), 0);
    EXPECT_EQ(link.readFor(300ms), "+CKEV: 4,0\r\n");
  }
  std::filesystem::remove_all(dir);
}

// The terminal tells when the program switches key reporting on and off; a
// key held when it goes off is forgotten, and no release follows later.
TEST(PhoneSimKeyboard, ReportingOnAndOffIsShownAndForgetsTheHeldKey) {
  PhoneSim sim({"--hold", "6"}, true);
  Device device(sim.device());
  ASSERT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", kOk), kOk);
  sim.input("6");
  EXPECT_EQ(device.read(12), "+CKEV: 6,1\r\n");
  ASSERT_EQ(device.ask("AT+CMER=0,0,0,0,0\r", kOk), kOk);
  sim.input("5");
  EXPECT_EQ(device.readFor(300ms), "");
  ASSERT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", kOk), kOk);
  sim.input("q");
  EXPECT_EQ(device.readFor(300ms), "") << "nothing is held at the end";
  EXPECT_EQ(sim.finish(), 0);
  const std::string shown = sim.err();
  const char* const order[] = {"key reporting on: the keys typed here are sent\n", "6 held down",
                               "key reporting off: the keys typed here are not sent\n",
                               "6 is no longer held (no release is sent now)\n", "key reporting is off; 5 not sent\n",
                               "key reporting on"};
  std::size_t last = 0;
  for (const char* line : order) {
    const std::size_t found = shown.find(line, last);
    EXPECT_NE(found, std::string::npos) << line << " after offset " << last << " in\n" << shown;
    if (found != std::string::npos) last = found + 1;
  }
  EXPECT_FALSE(contains(shown, "6 let go")) << shown;
}

}  // namespace
}  // namespace fw::phonesim::test
