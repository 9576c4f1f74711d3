#pragma once
// A phone key and the +CKEV result line that reports it.
#include <string>

namespace fw::phonesim {

struct Key {
  std::string text;     // one character, or ':' or ESC followed by one
  bool quoted = false;  // written between double quotes in the line
};

// How a phone writes its keys: as the key script writes them, a single
// character by its decimal code ("50" for the key 2), or always quoted.
enum class KeyForm { AsWritten, CharacterCode, Quoted };

// "+CKEV: <key>,<1|0>\r\n"
std::string keyLine(const Key& key, bool pressed, KeyForm form = KeyForm::AsWritten);

}  // namespace fw::phonesim
