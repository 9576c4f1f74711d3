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
  EXPECT_EQ(l[l.size() - 2], "tray blaico");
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
  const auto before = transcript.lines().size();
  clock.advance(10000);
  EXPECT_EQ(transcript.lines().size(), before);
}

TEST_F(LinkLost, AHangUpDuringADisconnectStillEndsAClose) {
  link();
  program->state().optAutoTrenn = 1;
  program->requestClose();
  clock.advance(100);
  serial.lose("gone");
  EXPECT_TRUE(program->ended());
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
