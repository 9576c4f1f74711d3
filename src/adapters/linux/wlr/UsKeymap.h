#pragma once
// The keymap Fernwink's virtual keyboard hands the compositor: a US layout,
// the one the virtual-key vocabulary is named after, so a code types the
// character it names whatever layout the user's own keyboard has (as the
// X11 backend's keysym lookup does). Every key in it is marked as one that
// does not repeat: Wayland clients repeat a held key themselves, and a
// KeyMap entry repeats only through its "/ Repeat " segment.
#include <string>

namespace fw::wlr {

struct KeymapText {
  std::string text;   // xkb text, format v1; empty on failure
  std::string error;  // why it could not be made
};

KeymapText usKeymap();

}  // namespace fw::wlr
