// The named key codes are the numbers KeyMap files and the event editor
// store: a name that slipped to another number would press another key.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "keys/VirtualKeyCodes.h"

namespace fw {
namespace {

using namespace vk;

struct NamedCode {
  const char* name;
  std::uint8_t code;
  int expected;
};

TEST(VirtualKeyCodes, NamesHaveTheWindowsNumbers) {
  const NamedCode cases[] = {
      {"VK_CANCEL", VK_CANCEL, 3},           {"VK_BACK", VK_BACK, 8},
      {"VK_TAB", VK_TAB, 9},                 {"VK_CLEAR", VK_CLEAR, 12},
      {"VK_RETURN", VK_RETURN, 13},          {"VK_SHIFT", VK_SHIFT, 16},
      {"VK_CONTROL", VK_CONTROL, 17},        {"VK_MENU", VK_MENU, 18},
      {"VK_PAUSE", VK_PAUSE, 19},            {"VK_CAPITAL", VK_CAPITAL, 20},
      {"VK_ESCAPE", VK_ESCAPE, 27},          {"VK_SPACE", VK_SPACE, 32},
      {"VK_PRIOR", VK_PRIOR, 33},            {"VK_DOWN", VK_DOWN, 40},
      {"VK_PRINT", VK_PRINT, 42},            {"VK_SNAPSHOT", VK_SNAPSHOT, 44},
      {"VK_DELETE", VK_DELETE, 46},          {"VK_HELP", VK_HELP, 47},
      {"VK_LWIN", VK_LWIN, 91},              {"VK_RWIN", VK_RWIN, 92},
      {"VK_APPS", VK_APPS, 93},              {"VK_SLEEP", VK_SLEEP, 95},
      {"VK_NUMPAD0", VK_NUMPAD0, 96},        {"VK_MULTIPLY", VK_MULTIPLY, 106},
      {"VK_SEPARATOR", VK_SEPARATOR, 108},   {"VK_DIVIDE", VK_DIVIDE, 111},
      {"VK_F1", VK_F1, 112},                 {"VK_F12", VK_F12, 123},
      {"VK_F24", VK_F24, 135},               {"VK_NUMLOCK", VK_NUMLOCK, 144},
      {"VK_SCROLL", VK_SCROLL, 145},         {"VK_LSHIFT", VK_LSHIFT, 160},
      {"VK_RMENU", VK_RMENU, 165},           {"VK_BROWSER_BACK", VK_BROWSER_BACK, 166},
      {"VK_BROWSER_HOME", VK_BROWSER_HOME, 172}, {"VK_VOLUME_MUTE", VK_VOLUME_MUTE, 173},
      {"VK_VOLUME_UP", VK_VOLUME_UP, 175},   {"VK_MEDIA_NEXT_TRACK", VK_MEDIA_NEXT_TRACK, 176},
      {"VK_MEDIA_PLAY_PAUSE", VK_MEDIA_PLAY_PAUSE, 179}, {"VK_LAUNCH_APP2", VK_LAUNCH_APP2, 183},
      {"VK_OEM_1", VK_OEM_1, 186},           {"VK_OEM_3", VK_OEM_3, 192},
      {"VK_OEM_4", VK_OEM_4, 219},           {"VK_OEM_7", VK_OEM_7, 222},
      {"VK_OEM_8", VK_OEM_8, 223},           {"VK_OEM_102", VK_OEM_102, 226},
      {"VK_OEM_CLEAR", VK_OEM_CLEAR, 254},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;
}

// Code arithmetic (F-key n, numpad digit n) relies on each row being
// consecutive.
TEST(VirtualKeyCodes, RowsAreConsecutive) {
  const std::array<std::uint8_t, 24> fKeys{VK_F1,  VK_F2,  VK_F3,  VK_F4,  VK_F5,  VK_F6,  VK_F7,  VK_F8,
                                           VK_F9,  VK_F10, VK_F11, VK_F12, VK_F13, VK_F14, VK_F15, VK_F16,
                                           VK_F17, VK_F18, VK_F19, VK_F20, VK_F21, VK_F22, VK_F23, VK_F24};
  for (std::size_t n = 0; n < fKeys.size(); ++n) EXPECT_EQ(fKeys[n], VK_F1 + n) << "F" << n + 1;
  const std::array<std::uint8_t, 10> numpad{VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4,
                                            VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9};
  for (std::size_t n = 0; n < numpad.size(); ++n) EXPECT_EQ(numpad[n], VK_NUMPAD0 + n) << "numpad " << n;
}

TEST(VirtualKeyCodes, KeyEventFlagsAreSeparateBits) {
  EXPECT_EQ(KEYEVENTF_EXTENDEDKEY, 1u);
  EXPECT_EQ(KEYEVENTF_KEYUP, 2u);
}

}  // namespace
}  // namespace fw
