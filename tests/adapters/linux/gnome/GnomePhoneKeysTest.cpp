// Phone keys end to end on GNOME: from the simulated phone's key line
// through fernwink and mutter's remote desktop to the window with the
// focus, with the backend chosen by auto.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <stdlib.h>

#include "MutterServer.h"
#include "PhoneKeysSuite.h"
#include "ProgramRun.h"
#include "WevObserver.h"

namespace fw::gnome::test {

using Events = std::vector<std::string>;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  6\" \"/ A: Rechts \"\n"
    "\"  9\" \"/ A: Taste: 135 \"\n";

struct GnomePhoneKeys : e2e::ProgramRun {
  fw::test::MutterServer mutter;
  fw::test::WevObserver wev;

  void SetUp() override {
    ASSERT_TRUE(mutter.start()) << mutter.error();
    ASSERT_TRUE(wev.start()) << "wev's window got no focus";
    makeFolder();
    buildKeyMap(kKeyMap, folder + "/lastkm.kmap");
    startPhone();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("FERNWINK_INPUT");
    program = startProgram();
    ASSERT_GT(program, 0);
    ASSERT_TRUE(waitForLog(e2e::kLinked));
    // A headless mutter has no keyboard until the session's first key
    // makes its virtual one, and that key reaches no window: F24, which
    // the tests leave out.
    phoneKeys("tap 9\n", 2);
    ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "fernwink's keyboard never reached wev";
  }

  // The next key and button events, `count` of them, without the
  // warming key and the motion.
  Events next(std::size_t count) {
    Events events;
    while (events.size() < count) {
      const Events one = wev.take(1);
      if (one.empty()) break;
      if (one[0].rfind("key " + std::to_string(KEY_F24 + 8), 0) == 0) continue;
      if (one[0].rfind("motion", 0) != 0) events.push_back(one[0]);
    }
    return events;
  }
  std::vector<std::string> autoLines() const {
    return {"Eingabe: gnome, automatisch gew\xC3\xA4hlt",
            "Tastatur: NotifyKeyboardKeycode von org.gnome.Mutter.RemoteDesktop"};
  }
};

}  // namespace fw::gnome::test

namespace fw::e2e {
INSTANTIATE_TYPED_TEST_SUITE_P(GnomePhone, PhoneKeysAtTheWindow, fw::gnome::test::GnomePhoneKeys);
// No click case on mutter: after the phone's one move right its pointer
// never entered wev's window (tried), so a click would land elsewhere.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PhoneClicksAtTheWindow);
}  // namespace fw::e2e
