#include "Keypad.h"

namespace fw::phonesim {

std::vector<KeyEdge> Keypad::typed(char c) {
  std::vector<KeyEdge> edges;
  const std::optional<char> before = letGo();
  if (before) edges.push_back({*before, false});
  if (c == ' ' || c == before) return edges;
  edges.push_back({c, true});
  if (holds(c)) {
    held_ = c;
  } else {
    edges.push_back({c, false});
  }
  return edges;
}

std::optional<char> Keypad::letGo() {
  const std::optional<char> key = held_;
  held_.reset();
  return key;
}

}  // namespace fw::phonesim
