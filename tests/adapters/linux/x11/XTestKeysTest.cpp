// gtest first: Xlib defines None and Bool as macros.
#include "X11Fixture.h"
#include "linux/x11/XTestKeys.h"

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace fw::x11::test {
namespace {

using Lines = std::vector<std::string>;
constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;
constexpr std::uint32_t kUp = KEYEVENTF_KEYUP;

struct KeyCase {
  std::uint8_t vk;
  std::uint32_t flags;
  KeySym expected;
};

// Codes as the event editor stores them, with the key each one must strike.
const KeyCase kKeys[] = {
    {0x41, 0, XK_a},           {0x5A, 0, XK_z},           {0x30, 0, XK_0},
    {0x37, 0, XK_7},           {0x70, 0, XK_F1},          {0x7B, 0, XK_F12},
    {0x25, 0, XK_Left},        {0x25, kExt, XK_Left},     {0x28, kExt, XK_Down},
    {0x24, 0, XK_Home},        {0x2E, kExt, XK_Delete},   {0x22, 0, XK_Next},
    {0x0D, 0, XK_Return},      {0x0D, kExt, XK_KP_Enter}, {0x11, 0, XK_Control_L},
    {0x11, kExt, XK_Control_R}, {0x12, 0, XK_Alt_L},      {0x12, kExt, XK_Alt_R},
    {0xA3, 0, XK_Control_R},   {0xA1, 0, XK_Shift_R},     {0x10, kExt, XK_Shift_L},
    {0xBA, 0, XK_semicolon},   {0xBB, 0, XK_equal},       {0xBD, 0, XK_minus},
    {0xBF, 0, XK_slash},       {0xDE, 0, XK_apostrophe},  {0xE2, 0, XK_less},
    {0x65, 0, XK_KP_5},        {0x6B, 0, XK_KP_Add},      {0x6F, kExt, XK_KP_Divide},
    {0x90, 0, XK_Num_Lock},    {0x09, 0, XK_Tab},         {0x2C, 0, XK_Print},
    {0x1B, 0, XK_Escape},      {0x08, 0, XK_BackSpace},   {0x20, 0, XK_space},
    {0x5B, 0, XK_Super_L},     {0x5D, 0, XK_Menu},        {0x13, 0, XK_Pause},
    {0xAF, 0, XF86XK_AudioRaiseVolume}, {0xAD, 0, XF86XK_AudioMute},
    {0xB3, 0, XF86XK_AudioPlay}, {0xB0, 0, XF86XK_AudioNext}, {0xA6, 0, XF86XK_Back},
    {0xAC, 0, XF86XK_HomePage}, {0xB4, 0, XF86XK_Mail},
    {0xBC, 0, XK_comma},       {0xBE, 0, XK_period},      {0xC0, 0, XK_grave},
    {0xDB, 0, XK_bracketleft}, {0xDC, 0, XK_backslash},   {0xDD, 0, XK_bracketright},
    {0x2D, 0, XK_Insert},      {0x23, kExt, XK_End},      {0x21, 0, XK_Prior},
    {0x26, 0, XK_Up},          {0x27, kExt, XK_Right},    {0x14, 0, XK_Caps_Lock},
    {0x91, 0, XK_Scroll_Lock}, {0x60, 0, XK_KP_0},        {0x6A, 0, XK_KP_Multiply},
    {0x6D, 0, XK_KP_Subtract}, {0x6E, 0, XK_KP_Decimal},  {0x5C, 0, XK_Super_R},
    {0xAE, 0, XF86XK_AudioLowerVolume}, {0xB1, 0, XF86XK_AudioPrev},
    {0xB2, 0, XF86XK_AudioStop}, {0xA7, 0, XF86XK_Forward}, {0xA8, 0, XF86XK_Reload},
    {0xAA, 0, XF86XK_Search},  {0xAB, 0, XF86XK_Favorites}, {0xB6, 0, XF86XK_MyComputer},
    {0xB7, 0, XF86XK_Calculator}, {0x0C, 0, XK_KP_Begin},
    // XF86Stop, which this keymap lacks, struck as the key that stands in.
    {0xA9, 0, XK_Cancel},
};

struct XTestKeysTest : X11Fixture {
  std::unique_ptr<KeyInjector> keys;
  void SetUp() override {
    X11Fixture::SetUp();
    if (HasFatalFailure()) return;
    keys = makeXTestKeys(connection, report);
  }
  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | kUp); }
  void holdFor(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
  // Holds `keycode` for a second, from the test's own XTest client or from
  // the server's own keyboard (the user's); whether the server repeated it.
  bool repeatsWhenHeld(unsigned keycode, bool byTheUsersKeyboard) {
    Display* display = client();
    XDevice* keyboard = byTheUsersKeyboard ? XOpenDevice(display, usersKeyboard()) : nullptr;
    EXPECT_TRUE(!byTheUsersKeyboard || keyboard) << "the server's keyboard cannot be opened";
    auto strike = [&](bool down) {
      if (keyboard)
        XTestFakeDeviceKeyEvent(display, keyboard, keycode, down, nullptr, 0, CurrentTime);
      else
        XTestFakeKeyEvent(display, keycode, down, CurrentTime);
      XSync(display, False);
    };
    strike(true);
    holdFor(std::chrono::milliseconds(1000));
    strike(false);
    if (keyboard) XCloseDevice(display, keyboard);
    const Lines lines = seen();
    return std::count(lines.begin(), lines.end(), press(keycode)) > 1;
  }
  // The keyboard the server has besides the XTest one (Xvfb's own).
  XID usersKeyboard() const {
    int count = 0;
    XDeviceInfo* devices = XListInputDevices(client(), &count);
    XID id = 0;
    for (int i = 0; i < count; ++i)
      if (devices[i].use == IsXExtensionKeyboard && !std::strstr(devices[i].name, "XTEST")) id = devices[i].id;
    XFreeDeviceList(devices);
    return id;
  }
  // The user's keyboard's settings that decide the server's repeat.
  std::string repeatSettingsOf(XID device) const {
    XkbDescPtr keyboard = XkbGetMap(client(), 0, static_cast<unsigned>(device));
    XkbGetControls(client(), XkbControlsEnabledMask | XkbPerKeyRepeatMask, keyboard);
    std::string settings = std::to_string(keyboard->ctrls->enabled_ctrls & XkbRepeatKeysMask) + ":" +
                           std::string(reinterpret_cast<const char*>(keyboard->ctrls->per_key_repeat),
                                       XkbPerKeyBitArraySize);
    XkbFreeKeyboard(keyboard, 0, True);
    XKeyboardState core{};
    XGetKeyboardControl(client(), &core);
    return settings + std::string(core.auto_repeats, sizeof core.auto_repeats);
  }
  // The user's "xset r on".
  void switchRepeatOnForTheServer() {
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(client(), KBAutoRepeatMode, &control);
    XSync(client(), False);
  }
};

TEST_F(XTestKeysTest, EachCodeStrikesTheKeyOfItsKeysym) {
  Lines expected;
  for (const auto& k : kKeys) {
    const unsigned keycode = keycodeOf(k.expected);
    ASSERT_NE(keycode, 0u) << "the server's keymap lacks " << XKeysymToString(k.expected);
    down(k.vk, k.flags);
    up(k.vk, k.flags);
    expected.push_back(press(keycode));
    expected.push_back(release(keycode));
  }
  EXPECT_EQ(seen(), expected);
  EXPECT_TRUE(report.of("failed").empty());
  EXPECT_EQ(report.lines.front(), "using Tastatur: XTest auf " + server.display());
}

TEST_F(XTestKeysTest, ShiftedKeyComesInTheOrderSent) {
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  down(0x10);
  down(0x41);
  up(0x10);
  up(0x41);
  EXPECT_EQ(seen(), (Lines{press(shift), press(a), release(shift), release(a)}));
}

// A key held down, and the last release of a burst, reach a client that
// records the input on their own, with no later request of anyone's to
// push them out (seen() would send one).
TEST_F(XTestKeysTest, EachKeyEventReachesTheOtherClientsWithoutAFurtherKey) {
  const unsigned a = keycodeOf(XK_a), shift = keycodeOf(XK_Shift_L);
  for (int round = 0; round < 10; ++round) {
    down(0x41);
    ASSERT_EQ(observer.take(1), (Lines{press(a)})) << "the held key's press, round " << round;
    up(0x41);
    ASSERT_EQ(observer.take(1), (Lines{release(a)})) << "the lone release, round " << round;
  }
  down(0x10);
  down(0x41);
  up(0x41);
  up(0x10);
  EXPECT_EQ(observer.take(4), (Lines{press(shift), press(a), release(a), release(shift)}));
}

TEST_F(XTestKeysTest, KeyMissingFromTheKeymapIsReportedAndNotSent) {
  ASSERT_EQ(keycodeOf(XK_F24), 0u);
  down(0x87);
  up(0x87);
  down(0xFF);  // no key at all
  up(0xFF);
  EXPECT_TRUE(seen().empty());
  const Lines expected{"failed Tastatur: Tastencode 135: F24 fehlt in der Tastaturbelegung, nicht gesendet",
                       "failed Tastatur: Tastencode 255 steht f\xFCr keine Taste"};
  EXPECT_EQ(report.of("failed"), expected);
}

TEST_F(XTestKeysTest, KeyBoundWhileRunningIsFoundAtOnce) {
  down(0x41);
  up(0x41);
  const unsigned f24 = bindSpare(XK_F24);
  down(0x87);
  up(0x87);
  const unsigned a = keycodeOf(XK_a);
  EXPECT_EQ(seen(), (Lines{press(a), release(a), press(f24), release(f24)}));
  EXPECT_TRUE(report.of("failed").empty());
}

TEST_F(XTestKeysTest, RightAltIsAltGrWhereTheLayoutHasNoRightAlt) {
  const unsigned rightAlt = keycodeOf(XK_Alt_R);
  KeySym altGr = XK_ISO_Level3_Shift;
  XChangeKeyboardMapping(client(), static_cast<int>(rightAlt), 1, &altGr, 1);
  XSync(client(), False);
  ASSERT_EQ(keycodeOf(XK_Alt_R), 0u);
  const unsigned level3 = keycodeOf(XK_ISO_Level3_Shift);
  down(0x12, kExt);
  up(0x12, kExt);
  EXPECT_EQ(seen(), (Lines{press(level3), release(level3)}));
  EXPECT_TRUE(report.of("failed").empty());
}

TEST_F(XTestKeysTest, HeldKeyIsNotRepeatedByTheServer) {
  const unsigned a = keycodeOf(XK_a);
  ASSERT_TRUE(repeatsWhenHeld(a, true));
  down(0x41);
  holdFor(std::chrono::milliseconds(1500));
  up(0x41);
  EXPECT_EQ(seen(), (Lines{press(a), release(a)}));
  // The user's keyboard, the key last struck by it or by Fernwink.
  EXPECT_TRUE(repeatsWhenHeld(a, true));
  down(0x41);
  up(0x41);
  EXPECT_TRUE(repeatsWhenHeld(a, true));
}

TEST_F(XTestKeysTest, RepeatSwitchedOnForTheServerLeavesHeldKeysUnrepeated) {
  const unsigned a = keycodeOf(XK_a), b = keycodeOf(XK_b);
  const std::string before = repeatSettingsOf(usersKeyboard());
  // Once with Fernwink's key the last one the server had, once with the user's.
  down(0x41);
  up(0x41);
  switchRepeatOnForTheServer();
  down(0x42);
  holdFor(std::chrono::milliseconds(1500));
  up(0x42);
  EXPECT_EQ(seen(), (Lines{press(a), release(a), press(b), release(b)}));
  EXPECT_TRUE(repeatsWhenHeld(a, true));
  switchRepeatOnForTheServer();
  down(0x42);
  holdFor(std::chrono::milliseconds(1500));
  up(0x42);
  EXPECT_EQ(seen(), (Lines{press(b), release(b)}));
  EXPECT_TRUE(repeatsWhenHeld(a, true));
  EXPECT_EQ(repeatSettingsOf(usersKeyboard()), before);
}

TEST_F(XTestKeysTest, ServerRepeatsAsBeforeOnceTheAdapterIsGone) {
  const unsigned a = keycodeOf(XK_a);
  const std::string before = repeatSettingsOf(usersKeyboard());
  down(0x41);
  up(0x41);
  keys.reset();
  EXPECT_EQ(seen(), (Lines{press(a), release(a)}));
  EXPECT_TRUE(repeatsWhenHeld(a, false));
  EXPECT_TRUE(repeatsWhenHeld(a, true));
  EXPECT_EQ(repeatSettingsOf(usersKeyboard()), before);
}

TEST_F(XTestKeysTest, EveryRepeatedKeyDownStrikesTheKeyAgain) {
  const unsigned a = keycodeOf(XK_a);
  // The press and nine repeat ticks 150 ms apart, then one key-up each.
  for (int i = 0; i < 10; ++i) {
    down(0x41);
    holdFor(std::chrono::milliseconds(150));
  }
  for (int i = 0; i < 10; ++i) up(0x41);
  Lines expected{press(a)};
  for (int i = 0; i < 9; ++i) expected.insert(expected.end(), {release(a), press(a)});
  expected.push_back(release(a));
  EXPECT_EQ(seen(), expected);
  EXPECT_TRUE(repeatsWhenHeld(a, true));
}

TEST_F(XTestKeysTest, KeysStillDownAreLetGoWhenTheAdapterGoes) {
  const unsigned shift = keycodeOf(XK_Shift_L), left = keycodeOf(XK_Left);
  down(0x10);
  down(0x25, kExt);
  keys.reset();
  EXPECT_EQ(seen(), (Lines{press(shift), press(left), release(left), release(shift)}));
  EXPECT_TRUE(repeatsWhenHeld(left, false));
}

}  // namespace
}  // namespace fw::x11::test
