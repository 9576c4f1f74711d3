#include "linux/wlr/UsKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <memory>

#include "text/Windows1252Literal.h"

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

// Keys the stock keymap gives other meanings (F13 to F24 are the media
// keys of some laptops there) or none: here they are what the virtual-key
// vocabulary calls them.
constexpr const char* kVocabularyKeys =
    "    key <FK13> { [ F13 ] }; key <FK14> { [ F14 ] }; key <FK15> { [ F15 ] };\n"
    "    key <FK16> { [ F16 ] }; key <FK17> { [ F17 ] }; key <FK18> { [ F18 ] };\n"
    "    key <FK19> { [ F19 ] }; key <FK20> { [ F20 ] }; key <FK21> { [ F21 ] };\n"
    "    key <FK22> { [ F22 ] }; key <FK23> { [ F23 ] }; key <FK24> { [ F24 ] };\n"
    "    key <I361> { [ Select ] }; key <I419> { [ Break ] };\n"
    "    key <I129> { type = \"KEYPAD\", [ KP_Separator, KP_Separator ] };\n";

Keymap compile(xkb_context* context, const std::string& source) {
  return Keymap(xkb_keymap_new_from_string(context, source.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                           XKB_KEYMAP_COMPILE_NO_FLAGS),
                xkb_keymap_unref);
}

// The same keymap once more, each of its keys told not to repeat.
std::string withoutRepeat(xkb_keymap* keymap) {
  std::string source = std::string(kSections) + kVocabularyKeys;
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
  Keymap plain = compile(context.get(), std::string(kSections) + kVocabularyKeys + "  };\n};\n");
  if (!plain) return {"", "die US-Tastaturbelegung fehlt (xkb-data)"};
  Keymap keymap = compile(context.get(), withoutRepeat(plain.get()));
  if (!keymap) return {"", "die Tastaturbelegung ohne Wiederholung lässt sich nicht bauen"_cp1252};
  std::unique_ptr<char, decltype(&free)> text(xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1),
                                              free);
  if (!text) return {"", "die Tastaturbelegung lässt sich nicht ausgeben"_cp1252};
  return {text.get(), ""};
}

}  // namespace fw::wlr
