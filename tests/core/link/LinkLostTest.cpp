#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"

namespace fw {
namespace {

struct LinkLost : ::testing::Test, fw::testing::ProgramFixture {
  void link() {
    serial.setPorts({"/dev/pts/9"});
    start();
    performClick(program->form1().Button1);
    clock.advance(100);
    serial.receive("\r\nOK\r\n");
    ASSERT_TRUE(program->form1().keyMapActive());
  }
};

// What the transcript says from `from` on, the lines holding `part`.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, std::size_t from, const std::string& part) {
  std::vector<std::string> found;
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) found.push_back(lines[i]);
  return found;
}

TEST_F(LinkLost, AHangUpWhileLinkedClosesThePortAndShowsTheClosedState) {
  link();
  int closedHooks = 0;
  program->link().onPortClosed = [&] { ++closedHooks; };
  serial.lose("the device has gone away");
  TForm1& f = program->form1();
  EXPECT_FALSE(serial.isOpen());
  EXPECT_EQ(closedHooks, 1);
  EXPECT_EQ(f.Label3.caption(), "Inaktiv");
  EXPECT_EQ(f.Button1.caption(), "Verbinden mit");
  EXPECT_TRUE(f.Button1.enabled());
  EXPECT_TRUE(f.ComComboBox1.enabled());
  EXPECT_FALSE(f.Button5.enabled());
  EXPECT_EQ(f.Memo2.color(), kClGradientInactiveCaption);
  const auto l = lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "log \"Verbindung verloren: the device has gone away\""), l.end());
  EXPECT_EQ(std::vector<std::string>(l.end() - 3, l.end()),
            (std::vector<std::string>{"tray blaico", "log \"comport getrennt\"",
                                      "log \"Neuer Verbindungsversuch in 1 s...\""}));
  // A later connect works again.
  performClick(f.Button1);
  clock.advance(100);
  EXPECT_TRUE(serial.isOpen());
}

TEST_F(LinkLost, AHangUpDuringTheHandshakeStopsItsTimeout) {
  serial.setPorts({"COM4"});
  start();
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.lose("gone");
  EXPECT_EQ(program->state().awaitKf1, 0);
  EXPECT_FALSE(program->form1().Timer1.enabled());
  // Only the tries for the device that went away follow: no time-out of
  // the handshake that was cut off, no box.
  serial.setFailOpen(true);
  const auto before = lines().size();
  clock.advance(10000);
  for (const std::string& line : linesWith(lines(), before, ""))
    EXPECT_TRUE(line.find("erbindungsversuch") != std::string::npos || line.find("COM-Port \"COM4\"") != std::string::npos ||
                line.find("serial open \"COM4\" -> fail") != std::string::npos)
        << line;
}

TEST_F(LinkLost, AHangUpDuringADisconnectStillEndsAClose) {
  link();
  program->state().optAutoTrenn = 1;
  program->requestClose();
  clock.advance(100);
  serial.lose("gone");
  EXPECT_TRUE(program->ended());
}

TEST(LinkRetryDelay, GrowsFromOneSecondToThirty) {
  const std::vector<int> expected = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(retryDelayMs(static_cast<int>(i) + 1), expected[i]) << i;
  EXPECT_EQ(retryDelayMs(1000), 30000);
}

// The phone comes back after three tries that found no device: each try
// opens the same device, the pauses grow, and the one that opens runs the
// whole handshake and activates the KeyMap again, without a box.
TEST_F(LinkLost, TheSameDeviceIsTriedAgainWithGrowingPausesUntilItOpens) {
  link();
  const auto before = lines().size();
  serial.setFailOpen(true);
  serial.lose("gone");
  EXPECT_EQ(linesWith(lines(), before, "Neuer Verbindungsversuch in"),
            std::vector<std::string>{"log \"Neuer Verbindungsversuch in 1 s...\""});
  clock.advance(999);
  EXPECT_TRUE(linesWith(lines(), before, "serial open").empty());
  clock.advance(1);  // 1 s: the first try
  clock.advance(2000);
  clock.advance(4000);  // 7 s: the third
  const std::vector<std::string> opens = linesWith(lines(), before, "serial open");
  EXPECT_EQ(opens, std::vector<std::string>(3, "serial open \"/dev/pts/9\" -> fail"));
  EXPECT_EQ(linesWith(lines(), before, "Verbindungsversuch 3 mit /dev/pts/9").size(), 1u);
  EXPECT_EQ(linesWith(lines(), before, "Neuer Verbindungsversuch in 8 s").size(), 1u);
  EXPECT_TRUE(linesWith(lines(), before, "box ").empty()) << "a try that finds no device shows no box";
  EXPECT_TRUE(program->form1().Button1.enabled());
  EXPECT_EQ(program->form1().Button1.caption(), "Verbinden mit");

  serial.setFailOpen(false);
  clock.advance(8000);
  ASSERT_TRUE(serial.isOpen());
  EXPECT_EQ(linesWith(lines(), before, "serial write").back(), "serial write \"AT+CMER=3,1,0,0,0\r\"");
  serial.receive("\r\nOK\r\n");
  EXPECT_TRUE(program->form1().keyMapActive());
  EXPECT_EQ(program->form1().Button1.caption(), "Trennen von");
  const auto linked = lines().size();
  clock.advance(60000);
  EXPECT_TRUE(linesWith(lines(), linked, "Verbindungsversuch").empty()) << "tries after the link came back";
}

// The user's own connect ends the tries (it goes its own way, with its
// box when the device is not there), and so does the program's end.
TEST_F(LinkLost, TheUsersConnectOrTheProgramsEndStopsTheTries) {
  link();
  serial.setFailOpen(true);
  serial.lose("gone");
  clock.advance(1000);
  performClick(program->form1().Button1);
  clock.advance(100);
  const auto afterClick = lines().size();
  EXPECT_FALSE(program->link().retry().pending());
  clock.advance(120000);
  EXPECT_TRUE(linesWith(lines(), afterClick, "serial open").empty());

  serial.setFailOpen(false);
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
  serial.setFailOpen(true);
  serial.lose("gone again");
  EXPECT_TRUE(program->link().retry().pending());
  program->requestClose();
  ASSERT_TRUE(program->ended());
  const auto ended = lines().size();
  clock.advance(120000);
  EXPECT_TRUE(linesWith(lines(), ended, "serial open").empty()) << "a try after the program's end";
}

// A line cut off or dropped on the way may have been a release: what is
// held comes up, and the link stays.
TEST_F(LinkLost, LostDataLetsGoOfWhatIsHeldAndKeepsTheLink) {
  files.content[path("config.ini")] =
      "autostartfalse\r\nCOM4\r\nautoconnectfalse\r\nautolastkmtrue\r\nstopsound2000\r\nstopsplash2000\r\n"
      "nodiscontrue\r\nautotrennfalse\r\nnoshfalse\r\nBitte hier nichts drinn \xE4ndern! Daf\xFCr gibts im Prog "
      "Einstellungen!\r\n";
  static const char kKeyMap[] =
      "\x02\x00\x01\x00\x00\x00\x00\x00\x03\x00  1\x1E\x00/ A: Taste: 37 / Ext / Repeat \x01\x00\x00\x00\x00\x00"
      "\x03\x00  2\x12\x00/ A: Klick-Rechts ";
  files.content[path("lastkm.kmap")] = std::string(kKeyMap, sizeof kKeyMap - 1);
  serial.setPorts({"COM4"});
  start();
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
  serial.receive("\r\n+CKEV: 1,1\r\n+CKEV: 2,1\r\n");
  const auto l = lines();
  ASSERT_NE(std::find(l.begin(), l.end(), "keybd 37 75 1"), l.end());
  ASSERT_NE(std::find(l.begin(), l.end(), "mouse 8"), l.end());
  const auto before = l.size();
  ASSERT_TRUE(serial.onDataLost);
  serial.onDataLost("a received line came in unfinished");
  const auto after = lines();
  const std::vector<std::string> released(after.begin() + static_cast<std::ptrdiff_t>(before), after.end());
  EXPECT_NE(std::find(released.begin(), released.end(), "keybd 37 75 3"), released.end());
  EXPECT_NE(std::find(released.begin(), released.end(), "mouse 16"), released.end());
  EXPECT_TRUE(serial.isOpen());
  EXPECT_TRUE(program->form1().keyMapActive());
  clock.advance(2000);
  const auto later = lines();
  EXPECT_EQ(std::count(later.begin(), later.end(), "keybd 37 75 1"), 1);
}

}  // namespace
}  // namespace fw
