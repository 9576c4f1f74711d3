#include "KeyLine.h"

namespace fw::phonesim {

namespace {

std::string written(const Key& key, KeyForm form) {
  if (form == KeyForm::CharacterCode && key.text.size() == 1)
    return std::to_string(static_cast<unsigned char>(key.text[0]));
  if (key.quoted || form == KeyForm::Quoted) return "\"" + key.text + "\"";
  return key.text;
}

}  // namespace

std::string keyLine(const Key& key, bool pressed, KeyForm form) {
  return "+CKEV: " + written(key, form) + (pressed ? ",1\r\n" : ",0\r\n");
}

}  // namespace fw::phonesim
