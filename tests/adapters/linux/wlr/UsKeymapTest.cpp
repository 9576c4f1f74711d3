// The keymap the virtual keyboard hands the compositor, read back with
// libxkbcommon as a client reads it.
#include <gtest/gtest.h>

#include "XkbKeysyms.h"
#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/wlr/UsKeymap.h"
#include "linux/x11/VirtualKeyKeysyms.h"

namespace fw::wlr {
namespace {

TEST(UsKeymapTest, EveryCodeTypesWhatTheX11BackendTypes) {
  const KeymapText text = usKeymap();
  ASSERT_EQ(text.error, "");
  const auto keymap = test::XkbKeymap::fromText(text.text);
  ASSERT_NE(keymap.keymap, nullptr);
  int checked = 0;
  for (int vk = 0; vk < 256; ++vk) {
    for (const bool extended : {false, true}) {
      const auto code = static_cast<std::uint8_t>(vk);
      const auto keysym = static_cast<xkb_keysym_t>(x11::keysymFor(code, extended));
      const unsigned key = evdev::evdevKeyFor(code, extended);
      if (!keysym || !key) continue;
      const auto onKey = keymap.keysymsOf(key);
      // The keysym a layout puts there in its stead, as the X11 backend
      // accepts it (the browser's Stop key is Cancel).
      const auto standIn = static_cast<xkb_keysym_t>(x11::standInFor(keysym));
      EXPECT_TRUE(onKey.count(keysym) || (standIn && onKey.count(standIn))) << "code " << vk << (extended ? " extended" : "") << ": evdev key " << key
                                       << " lacks " << test::keysymName(keysym);
      ++checked;
    }
  }
  EXPECT_GT(checked, 160);
}

TEST(UsKeymapTest, NoKeyRepeats) {
  const auto keymap = test::XkbKeymap::fromText(usKeymap().text);
  ASSERT_NE(keymap.keymap, nullptr);
  int keys = 0;
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.keymap.get());
       code <= xkb_keymap_max_keycode(keymap.keymap.get()); ++code) {
    if (!xkb_keymap_num_layouts_for_key(keymap.keymap.get(), code)) continue;
    EXPECT_FALSE(xkb_keymap_key_repeats(keymap.keymap.get(), code)) << "keycode " << code;
    ++keys;
  }
  EXPECT_GT(keys, 100);
}

TEST(UsKeymapTest, TheUserLayoutOfTheEnvironmentChangesNothing) {
  setenv("XKB_DEFAULT_LAYOUT", "de", 1);
  const auto keymap = test::XkbKeymap::fromText(usKeymap().text);
  unsetenv("XKB_DEFAULT_LAYOUT");
  ASSERT_NE(keymap.keymap, nullptr);
  EXPECT_TRUE(keymap.keysymsOf(evdev::evdevKeyFor(0x5A, false)).count(XKB_KEY_z));  // VK_Z
  EXPECT_TRUE(keymap.keysymsOf(evdev::evdevKeyFor(0xBA, false)).count(XKB_KEY_semicolon));
}

}  // namespace
}  // namespace fw::wlr
