// Phone keys end to end on KWin: from the simulated phone's key line
// through the real fernwink and the compositor to the window with the
// focus, the program's own windows offscreen so that wev keeps it.
#include <linux/input-event-codes.h>

#include <cstdlib>

#include "KwinServer.h"
#include "PhoneKeysSuite.h"
#include "ProgramRun.h"
#include "WevObserver.h"

namespace fw::kde::test {

using Events = std::vector<std::string>;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  6\" \"/ A: Rechts \"\n";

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
  Events next(std::size_t count) { return wev.take(count); }
  std::vector<std::string> autoLines() const {
    return {"Eingabe: kde, automatisch gew\xC3\xA4hlt", "Tastatur: org_kde_kwin_fake_input auf " + kwin.socket()};
  }
  bool waitForPointerOnWindow() { return wev.sawRaw("wl_pointer] enter") || wev.waitFor("wl_pointer] enter"); }
};

}  // namespace fw::kde::test

namespace fw::e2e {
INSTANTIATE_TYPED_TEST_SUITE_P(KdePhone, PhoneKeysAtTheWindow, fw::kde::test::KdePhoneKeys);
INSTANTIATE_TYPED_TEST_SUITE_P(KdePhone, PhoneClicksAtTheWindow, fw::kde::test::KdePhoneKeys);
}  // namespace fw::e2e
