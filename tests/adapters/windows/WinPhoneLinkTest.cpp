// The whole link for real on Win32: the program's logic on the Win32
// serial port and timers, talking to the simulated phone through a COM port
// of the wine prefix (see with_phone.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// The core's virtual-key names are macros of windows.h as well: the core's
// headers come before any that include it.
#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/ShellStandIns.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
// windows.h from here on.
#include "LoopPump.h"
#include "PhonePort.h"
#include "windows/MessageWindow.h"
#include "windows/WinSerialPort.h"
#include "windows/WinTimerService.h"

namespace fw {
namespace {

using windows::test::pumpUntil;

struct WinPhoneLink : ::testing::Test {
  windows::MessageWindow window;
  fake::Transcript transcript;
  fake::VirtualClock unusedClock;  // boxes are answered at once
  fake::RecordingDialogs dialogs{transcript, unusedClock};
  windows::WinTimerService timers{window};
  windows::WinSerialPort serial{window};
  fake::RecordingTray tray{transcript};
  fake::RecordingApplication application{transcript};
  fake::MemoryFiles files;
  fake::ActionStandIns actions{transcript, [](const std::string&) { return false; }};
  fake::ShellStandIns shell{transcript, nullptr};
  std::unique_ptr<Program> program;

  void SetUp() override {
    const std::string port = windows::test::phonePort();
    ASSERT_FALSE(port.empty()) << "run by with_phone.py, which names the port in FERNWINK_TEST_PORT";
    program = std::make_unique<Program>(
        Ports{timers, dialogs, files, serial, tray, application, actions.ports(), shell.ports()},
        Environment{"C:\\prog", "C:\\prog\\fernwink.exe", {}});
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
    program->link().choosePortPath(port);
    performClick(program->form1().Button1);
  }
  void TearDown() override { program.reset(); }

  bool saw(const std::string& line) const {
    const auto& lines = transcript.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.raw == line; });
  }
  bool waitFor(const std::string& line, int ms = 3000) {
    return pumpUntil([&] { return saw(line); }, ms);
  }
  int count(const std::string& line) const {
    const auto& lines = transcript.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.raw == line; }));
  }
};

TEST_F(WinPhoneLink, HandshakeThenKeysThenDisconnect) {
  ASSERT_TRUE(waitFor("log \"status ok und stoppe timeouttimer\""));
  // The keys come after the reply, as a person presses them: a chunk that
  // holds the reply goes whole to its evaluation.
  windows::test::tellPhone("tap 5");
  windows::test::tellPhone("hold :A 50");
  EXPECT_TRUE(program->form1().keyMapActive());
  EXPECT_EQ(program->form1().Button1.caption(), "Trennen von");
  ASSERT_TRUE(pumpUntil([&] { return count("log \"aw-fertig\"") >= 4; }));
  EXPECT_EQ(count("log \"auswertung:   5\""), 2);
  EXPECT_EQ(count("log \"auswertung:   :A\""), 2);
  EXPECT_EQ(program->state().pressFlag, "0");

  performClick(program->form1().Button1);
  ASSERT_TRUE(waitFor("log \"trenne comport per timer...\""));
  ASSERT_TRUE(waitFor("log \"comport getrennt\"", 2500));
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(program->form1().Label3.caption(), "Inaktiv");
}

TEST_F(WinPhoneLink, TheSecondFormLinksAPhoneThatRefusesTheFirst) {
  ASSERT_TRUE(waitFor("log \"status bei v2 ok\""));
  EXPECT_TRUE(saw("log \"status error1\""));
  EXPECT_TRUE(program->form1().keyMapActive());
}

TEST_F(WinPhoneLink, APhoneThatGoesAwayIsNoticedAndTheWindowShowsItClosed) {
  ASSERT_TRUE(waitFor("log \"status ok und stoppe timeouttimer\""));
  windows::test::tellPhone("tap 5");
  ASSERT_TRUE(pumpUntil([&] { return count("log \"aw-fertig\"") >= 2; }));
  windows::test::endPhoneScript();
  ASSERT_TRUE(pumpUntil([&] { return !serial.isOpen(); }, 5000));
  ASSERT_TRUE(waitFor("log \"comport getrennt\""));
  EXPECT_EQ(count("log \"auswertung:   5\""), 2);
  EXPECT_EQ(program->form1().Button1.caption(), "Verbinden mit");
  EXPECT_FALSE(program->form1().keyMapActive());
}

}  // namespace
}  // namespace fw
