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

}  // namespace
}  // namespace fw
