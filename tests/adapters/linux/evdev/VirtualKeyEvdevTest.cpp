// The evdev table against the X11 backend's keysym table, through the US
// keymap of xkeyboard-config: each code must strike, as an evdev key, the
// key that carries the keysym the X11 backend looks up for it.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <set>
#include <string>

#include "XkbKeysyms.h"
#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/x11/VirtualKeyKeysyms.h"

namespace fw::evdev {
namespace {

// Codes the X11 table knows and no evdev key stands for.
const std::set<int> kOnlyOnX11 = {0x2B};  // VK_EXECUTE
// Keys the stock keymap gives another meaning, or none: VK_CANCEL (Break),
// VK_SELECT, VK_SEPARATOR, F13 to F24 (media keys there). The virtual
// keyboard's own keymap names them as the vocabulary does.
const std::set<int> kOtherMeaningInStockKeymap = {0x03, 0x29, 0x6C, 0x7C, 0x7D, 0x7E, 0x7F,
                                                  0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};

TEST(VirtualKeyEvdevTest, EachCodeIsTheKeyOfItsX11Keysym) {
  const auto us = test::XkbKeymap::stockUs();
  ASSERT_NE(us.keymap, nullptr) << "no US keymap (xkb-data)";
  int checked = 0;
  for (int vk = 0; vk < 256; ++vk) {
    for (const bool extended : {false, true}) {
      const auto keysym = static_cast<xkb_keysym_t>(x11::keysymFor(static_cast<std::uint8_t>(vk), extended));
      const unsigned key = evdevKeyFor(static_cast<std::uint8_t>(vk), extended);
      SCOPED_TRACE("code " + std::to_string(vk) + (extended ? " extended" : ""));
      if (!keysym || kOnlyOnX11.count(vk)) {
        EXPECT_EQ(key, 0u);
        continue;
      }
      ASSERT_NE(key, 0u);
      if (kOtherMeaningInStockKeymap.count(vk)) continue;
      const auto onKey = us.keysymsOf(key);
      const auto standIn = static_cast<xkb_keysym_t>(x11::standInFor(keysym));
      EXPECT_TRUE(onKey.count(keysym) || (standIn && onKey.count(standIn)))
          << "evdev key " << key << " lacks " << test::keysymName(keysym);
      ++checked;
    }
  }
  EXPECT_GT(checked, 140);
}

TEST(VirtualKeyEvdevTest, ExtendedFlagPicksTheRightHandKeysAndTheNumpadEnter) {
  struct Case {
    std::uint8_t vk;
    unsigned plain, extended;
  };
  const Case cases[] = {{0x0D, KEY_ENTER, KEY_KPENTER},   {0x11, KEY_LEFTCTRL, KEY_RIGHTCTRL},
                        {0x12, KEY_LEFTALT, KEY_RIGHTALT}, {0x25, KEY_LEFT, KEY_LEFT},
                        {0x2E, KEY_DELETE, KEY_DELETE},    {0x10, KEY_LEFTSHIFT, KEY_LEFTSHIFT}};
  for (const auto& c : cases) {
    EXPECT_EQ(evdevKeyFor(c.vk, false), c.plain) << int(c.vk);
    EXPECT_EQ(evdevKeyFor(c.vk, true), c.extended) << int(c.vk);
  }
}

TEST(VirtualKeyEvdevTest, CodesThatNameNoKeyGiveNone) {
  for (const int vk : {0x00, 0x01, 0x07, 0x0A, 0x3A, 0x40, 0x5E, 0x88, 0xE0, 0xFF})
    EXPECT_EQ(evdevKeyFor(static_cast<std::uint8_t>(vk), false), 0u) << vk;
}

}  // namespace
}  // namespace fw::evdev
