#include "KeyLine.h"

namespace fw::phonesim {

std::string keyLine(const Key& key, bool pressed) {
  const std::string written = key.quoted ? "\"" + key.text + "\"" : key.text;
  return "+CKEV: " + written + (pressed ? ",1\r\n" : ",0\r\n");
}

}  // namespace fw::phonesim
