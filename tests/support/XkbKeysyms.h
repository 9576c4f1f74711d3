#pragma once
// Reading an xkb keymap back in a test: which keysyms an evdev key carries.
// Header only; the test links libxkbcommon itself.
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <set>
#include <string>

namespace fw::test {

struct XkbKeymap {
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context{
      xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref};
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap{nullptr, xkb_keymap_unref};

  // xkeyboard-config's own US keymap.
  static XkbKeymap stockUs() {
    XkbKeymap k;
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    k.keymap.reset(xkb_keymap_new_from_names(k.context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    return k;
  }
  static XkbKeymap fromText(const std::string& text) {
    XkbKeymap k;
    k.keymap.reset(xkb_keymap_new_from_string(k.context.get(), text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS));
    return k;
  }

  // Every keysym on the key's levels of the first group.
  std::set<xkb_keysym_t> keysymsOf(unsigned evdevKey) const {
    std::set<xkb_keysym_t> found;
    const xkb_keycode_t code = evdevKey + 8;
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap.get(), code, 0); ++level) {
      const xkb_keysym_t* syms = nullptr;
      const int n = xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, level, &syms);
      found.insert(syms, syms + n);
    }
    return found;
  }
};

inline std::string keysymName(xkb_keysym_t keysym) {
  char text[64] = {};
  xkb_keysym_get_name(keysym, text, sizeof text);
  return text;
}

}  // namespace fw::test
