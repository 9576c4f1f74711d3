#pragma once
// A phone key and the +CKEV result line that reports it.
#include <string>

namespace fw::phonesim {

struct Key {
  std::string text;     // one character, or ':' or ESC followed by one
  bool quoted = false;  // written between double quotes in the line
};

// "+CKEV: <key>,<1|0>\r\n"
std::string keyLine(const Key& key, bool pressed);

}  // namespace fw::phonesim
