// The whole link for real: the program's logic on the Qt serial port and
// timers, talking over a pseudo-terminal to the simulated phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EventLoop.h"
#include "qt/QtSerialPort.h"
#include "qt/QtTimerService.h"
#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/ShellStandIns.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
#include "PhoneSim.h"

namespace fw {
namespace {

using phonesim::test::PhoneSim;

struct PhoneLink : ::testing::Test {
  fake::Transcript transcript;
  fake::VirtualClock unusedClock;  // boxes are answered at once
  fake::RecordingDialogs dialogs{transcript, unusedClock};
  qt::QtTimerService timers;
  qt::QtSerialPort serial;
  fake::RecordingTray tray{transcript};
  fake::RecordingApplication application{transcript};
  fake::MemoryFiles files;
  fake::ActionStandIns actions{transcript, [](const std::string&) { return false; }};
  fake::ShellStandIns shell{transcript, nullptr};
  std::unique_ptr<Program> program;
  std::unique_ptr<PhoneSim> phone;

  void startWith(const std::vector<std::string>& phoneArgs) {
    phone = std::make_unique<PhoneSim>(phoneArgs);
    const std::string device = phone->device();
    ASSERT_FALSE(device.empty()) << phone->err();
    program = std::make_unique<Program>(Ports{timers, dialogs, files, serial, tray, application, actions.ports(), shell.ports()},
                                        Environment{"/prog", "/prog/fernwink", {}});
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
    program->link().choosePortPath(device);
    performClick(program->form1().Button1);
  }

  bool saw(const std::string& line) const {
    const auto& lines = transcript.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.raw == line; });
  }
  bool waitFor(const std::string& line, int ms = 3000) {
    return test::spinUntil([&] { return saw(line); }, ms);
  }
  int count(const std::string& line) const {
    const auto& lines = transcript.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.raw == line; }));
  }

  void TearDown() override {
    program.reset();
    if (phone) phone->terminate();
  }
};

TEST_F(PhoneLink, HandshakeThenKeysThenDisconnect) {
  startWith({"--mode", "ok", "--stay"});
  ASSERT_TRUE(waitFor("log \"status ok und stoppe timeouttimer\""));
  // The keys come after the reply, as a person presses them: a chunk that
  // holds the reply goes whole to its evaluation.
  phone->input("tap 5\nhold :A 50\n");
  EXPECT_TRUE(program->form1().keyMapActive());
  EXPECT_EQ(program->form1().Button1.caption(), "Trennen von");
  ASSERT_TRUE(test::spinUntil([&] { return count("log \"aw-fertig\"") >= 4; }, 3000));
  EXPECT_EQ(count("log \"auswertung:   5\""), 2);
  EXPECT_EQ(count("log \"auswertung:   :A\""), 2);
  EXPECT_EQ(program->state().pressFlag, "0");

  performClick(program->form1().Button1);
  ASSERT_TRUE(waitFor("log \"trenne comport per timer...\""));
  ASSERT_TRUE(waitFor("log \"comport getrennt\"", 2500));
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(program->form1().Label3.caption(), "Inaktiv");
}

TEST_F(PhoneLink, TheSecondFormLinksAPhoneThatRefusesTheFirst) {
  startWith({"--mode", "fallback", "--stay"});
  ASSERT_TRUE(waitFor("log \"status bei v2 ok\""));
  EXPECT_TRUE(saw("log \"status error1\""));
  EXPECT_TRUE(program->form1().keyMapActive());
}

TEST_F(PhoneLink, AnEchoingPhoneCountsItsEchoAndLinks) {
  startWith({"--mode", "echo", "--stay"});
  ASSERT_TRUE(waitFor("log \"status ok und stoppe timeouttimer\""));
  EXPECT_TRUE(program->form1().keyMapActive());
}

TEST_F(PhoneLink, APhoneWithoutKeyReportingIsToldSoAndThePortCloses) {
  startWith({"--mode", "error", "--stay"});
  ASSERT_TRUE(waitFor("log \"comport geschlossen.\""));
  EXPECT_TRUE(saw("box \"Leider kann ihr Handy kein Key-Event-Reporting.\rDaher funktioniert auch diese "
                  "Software nicht mit ihrem Handy zusammen.\r\rEs w\xE4re nett, wenn sie ihren "
                  "Handytypen dem Entwickler mitteilen.\""));
  EXPECT_FALSE(serial.isOpen());
}

TEST_F(PhoneLink, ASilentPhoneTimesOutAfterFiveSeconds) {
  startWith({"--mode", "silent", "--stay"});
  ASSERT_TRUE(waitFor("box \"Timeout beim Connecten. Bitte checken sie die Verbindung.\"", 7000));
  EXPECT_FALSE(serial.isOpen());
}

// Each maker's phone linked by the fixed commands or by the one chosen from
// its AT+CMER=? answer, that choice kept for the port, and the key 2 given
// to the KeyMap as the parser takes it from the maker's key line.
// A phone that the fixed commands do not serve gives up at the first
// connect, with its box, and is asked at the second.
struct MakerCase {
  std::string maker, linkedLog, kept, phoneKey, firstGiveUp;
};

void PrintTo(const MakerCase& c, std::ostream* os) { *os << c.maker; }

struct PhoneLinkMakers : PhoneLink, ::testing::WithParamInterface<MakerCase> {};

TEST_P(PhoneLinkMakers, LinkKeepTheChoiceAndReportTheKeys) {
  const MakerCase& c = GetParam();
  startWith({"--maker", c.maker, "--stay"});
  if (!c.firstGiveUp.empty()) {
    ASSERT_TRUE(waitFor(c.firstGiveUp, 7000));
    EXPECT_FALSE(serial.isOpen());
    EXPECT_FALSE(saw("log \"Keine Keyfreigabe beim letzten Verbinden; frage die unterst\xFC" "tzten Einstellungen ab: AT+CMER=?\""));
    performClick(program->form1().Button1);
  }
  ASSERT_TRUE(waitFor(c.linkedLog));
  EXPECT_TRUE(program->form1().keyMapActive());
  const auto kept = files.content.find("/prog/cmer.txt");
  if (c.kept.empty()) {
    EXPECT_EQ(kept, files.content.end());
  } else {
    ASSERT_NE(kept, files.content.end());
    EXPECT_EQ(kept->second, phone->device() + "\t" + c.kept + "\r\n");
  }
  phone->input("tap 2\n");
  ASSERT_TRUE(test::spinUntil([&] { return count("log \"aw-fertig\"") >= 2; }, 3000));
  EXPECT_EQ(count("log \"auswertung: " + c.phoneKey + "\""), 2);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneLink, PhoneLinkMakers,
    ::testing::Values(MakerCase{"default", "log \"status ok und stoppe timeouttimer\"", "", "  2", ""},
                      MakerCase{"sony-ericsson", "log \"status bei v2 ok\"", "", "  2", ""},
                      MakerCase{"nokia-6090", "log \"AT+CMER=2,2,0,0,0 angenommen\"", "AT+CMER=2,2,0,0,0", "  5",
                                "log \"error bei v2 ; comport wird geschlossen...\""},
                      MakerCase{"motorola-g24", "log \"AT+CMER=0,1,0,0,0 angenommen\"", "AT+CMER=0,1,0,0,0", "  2",
                                "log \"error bei v2 ; comport wird geschlossen...\""}),
    [](const auto& test) {
      std::string name = test.param.maker;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

TEST_F(PhoneLink, APhoneThatGoesAwayIsNoticedAndTheWindowShowsItClosed) {
  startWith({"--mode", "ok", "--stay"});
  ASSERT_TRUE(waitFor("log \"status ok und stoppe timeouttimer\""));
  phone->terminate();
  ASSERT_TRUE(test::spinUntil([&] { return !serial.isOpen(); }, 3000));
  ASSERT_TRUE(waitFor("log \"comport getrennt\""));
  EXPECT_EQ(program->form1().Button1.caption(), "Verbinden mit");
  EXPECT_FALSE(program->form1().keyMapActive());
  phone.reset();
}

}  // namespace
}  // namespace fw
