#include "linux/wlr/UsKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <memory>

namespace fw::wlr {

namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;

constexpr const char* kSections =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\"\n";

Keymap compile(xkb_context* context, const std::string& source) {
  return Keymap(xkb_keymap_new_from_string(context, source.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                           XKB_KEYMAP_COMPILE_NO_FLAGS),
                xkb_keymap_unref);
}

// The same keymap once more, each of its keys told not to repeat.
std::string withoutRepeat(xkb_keymap* keymap) {
  std::string source = kSections;
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
    const char* name = xkb_keymap_key_get_name(keymap, code);
    if (name && xkb_keymap_num_layouts_for_key(keymap, code) > 0)
      source += std::string("    key <") + name + "> { repeat = False };\n";
  }
  return source + "  };\n};\n";
}

}  // namespace

KeymapText usKeymap() {
  // The environment's XKB_DEFAULT_* must not change the vocabulary's keys.
  Context context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
  if (!context) return {"", "libxkbcommon startet nicht"};
  Keymap plain = compile(context.get(), std::string(kSections) + "  };\n};\n");
  if (!plain) return {"", "die US-Tastaturbelegung fehlt (xkb-data)"};
  Keymap keymap = compile(context.get(), withoutRepeat(plain.get()));
  if (!keymap) return {"", "die Tastaturbelegung ohne Wiederholung l\xE4sst sich nicht bauen"};
  std::unique_ptr<char, decltype(&free)> text(xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1),
                                              free);
  if (!text) return {"", "die Tastaturbelegung l\xE4sst sich nicht ausgeben"};
  return {text.get(), ""};
}

}  // namespace fw::wlr
