// Phone keys end to end on KWin: from the simulated phone's key line
// through the real fernwink and the compositor to the window with the
// focus, the program's own windows offscreen so that wev keeps it.
#include <linux/input-event-codes.h>
#include <signal.h>

#include <cstdlib>

#include "KwinServer.h"
#include "ProgramRun.h"
#include "WevObserver.h"

namespace fw::kde::test {
namespace {

using Events = std::vector<std::string>;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  6\" \"/ A: Rechts \"\n";

using fw::test::pressed;
using fw::test::released;

struct KdePhoneKeys : e2e::ProgramRun {
  KwinServer kwin;
  fw::test::WevObserver wev;

  void SetUp() override {
    ASSERT_TRUE(kwin.start()) << kwin.error();
    ASSERT_TRUE(wev.start()) << "wev's window got no focus";
    makeFolder();
    buildKeyMap(kKeyMap, folder + "/lastkm.kmap");
    startPhone();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("FERNWINK_INPUT");
    program = startProgram();
    ASSERT_TRUE(program > 0 && waitForLog(e2e::kLinked));
  }
};

TEST_F(KdePhoneKeys, AutoPicksKwinsFakeInput) {
  // The log on standard error is UTF-8.
  EXPECT_EQ(logCount("Eingabe: kde, automatisch gew\xC3\xA4hlt"), 1);
  EXPECT_EQ(logCount("Tastatur: org_kde_kwin_fake_input auf " + kwin.socket()), 1);
}

TEST_F(KdePhoneKeys, ShiftAIsHeldUntilTheRelease) {
  phoneKeys("press 1\n", 1);
  EXPECT_EQ(wev.take(3), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_LEFTSHIFT)}));
  phoneKeys("release 1\n", 1);
  EXPECT_EQ(wev.take(1), (Events{released(KEY_A)}));
}

TEST_F(KdePhoneKeys, AnArrowIsHeldAsLongAsThePhoneKey) {
  phoneKeys("hold 4 1200\n", 2);
  EXPECT_EQ(wev.take(2), (Events{pressed(KEY_LEFT), released(KEY_LEFT)}));
}

TEST_F(KdePhoneKeys, AClickAfterAMoveReachesTheWindow) {
  phoneKeys("tap 6\n", 2);
  ASSERT_TRUE(wev.sawRaw("wl_pointer] enter") || wev.waitFor("wl_pointer] enter"));
  phoneKeys("tap 5\n", 2);
  Events buttons;
  while (buttons.size() < 2) {
    const Events next = wev.take(1);
    if (next.empty()) break;
    if (next[0].rfind("button", 0) == 0) buttons.push_back(next[0]);
  }
  EXPECT_EQ(buttons, (Events{"button 272 pressed", "button 272 released"}));
}

TEST_F(KdePhoneKeys, AKeyHeldIsLetGoWhenThePhoneGoes) {
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(wev.take(3), (Events{pressed(KEY_LEFTSHIFT), pressed(KEY_A), released(KEY_LEFTSHIFT)}));
  kill(phone->pid(), SIGKILL);
  phone->finish();
  ASSERT_TRUE(waitForLog("Verbindung verloren"));
  EXPECT_EQ(wev.take(1), (Events{released(KEY_A)}));
}

}  // namespace
}  // namespace fw::kde::test
