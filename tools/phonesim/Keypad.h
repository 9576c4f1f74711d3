#pragma once
// The keys typed on the user's terminal as the phone's keypad. A typed key
// is pressed and released at once, but a terminal gives no release of its
// own: a key named to be held stays down until the next key is typed, as a
// thumb resting on a direction key that the program repeats while it is
// down.
#include <optional>
#include <string>
#include <vector>

namespace fw::phonesim {

struct KeyEdge {
  char key;
  bool pressed;
};

class Keypad {
 public:
  explicit Keypad(std::string heldKeys) : heldKeys_(std::move(heldKeys)) {}

  // What typing c sends, in order. The held key is let go first; typing it
  // again, or a blank, only lets it go.
  std::vector<KeyEdge> typed(char c);
  // The key held down now, forgotten: its release, when one is down.
  std::optional<char> letGo();
  std::optional<char> held() const { return held_; }
  bool holds(char c) const { return heldKeys_.find(c) != std::string::npos; }

 private:
  std::string heldKeys_;
  std::optional<char> held_;
};

}  // namespace fw::phonesim
