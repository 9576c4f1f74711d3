// Phone keys end to end on sway.
#include "PhoneKeysSuite.h"
#include "WaylandRun.h"

namespace fw::e2e {

struct WaylandPhoneKeys : WaylandRun {
  void SetUp() override {
    WaylandRun::SetUp();
    // A failed ASSERT in the base's SetUp returns only from that function, so without this check
    // the phone and the program would start without their compositor.
    if (HasFatalFailure()) return;
    startPhone();
    ASSERT_TRUE(startLinked());
    ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "fernwink's keyboard never reached wev";
  }
  PhoneEvents next(std::size_t count) { return wev.take(count); }
  std::vector<std::string> autoLines() const {
    // The bytes C3 A4 are UTF-8 for the a umlaut, spelled out so that the source's encoding does
    // not matter.
    return {"Eingabe: wlr, automatisch gew\xC3\xA4hlt", "Tastatur: zwp_virtual_keyboard_v1 auf " + sway.socket()};
  }
  bool waitForPointerOnWindow() { return wev.waitFor("wl_pointer] enter"); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(WlrPhone, PhoneKeysAtTheWindow, WaylandPhoneKeys);
INSTANTIATE_TYPED_TEST_SUITE_P(WlrPhone, PhoneClicksAtTheWindow, WaylandPhoneKeys);

}  // namespace fw::e2e
