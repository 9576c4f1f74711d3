#include "Maker.h"

namespace fw::phonesim {

namespace {

// As the makers publish them: Sony Ericsson modes (0,3) and keyp (0,2);
// the Nokia 6090's answer (2),(0,2),(0),(0,1),(0) with keys by their
// character codes; the Motorola G24's (0),(0,1,2),(0,1),(0,1),(0), whose
// reference shows quoted key lines after AT+CMER=0,2,0,0,0.
const std::array<Maker, 4> kMakers = {{
    {"default", {{{0, 3}, {0, 1, 2}, {0}, {0}, {0}}}, 3, KeyForm::AsWritten},
    {"sony-ericsson", {{{0, 3}, {0, 2}, {0}, {0, 1}, {0}}}, 3, KeyForm::AsWritten},
    {"nokia-6090", {{{2}, {0, 2}, {0}, {0, 1}, {0}}}, 2, KeyForm::CharacterCode},
    {"motorola-g24", {{{0}, {0, 1, 2}, {0, 1}, {0, 1}, {0}}}, std::nullopt, KeyForm::Quoted},
}};

std::string group(const std::vector<int>& values) {
  std::string text = "(";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text + ")";
}

}  // namespace

const Maker& defaultMaker() { return kMakers.front(); }

const Maker* makerNamed(const std::string& name) {
  for (const Maker& maker : kMakers)
    if (maker.name == name) return &maker;
  return nullptr;
}

std::string makerNames() {
  std::string names;
  for (const Maker& maker : kMakers) names += (names.empty() ? "" : ", ") + maker.name;
  return names;
}

std::string cmerTestAnswer(const Maker& maker) {
  std::string text = "+CMER: ";
  for (std::size_t i = 0; i < maker.supported.size(); ++i) text += (i ? "," : "") + group(maker.supported[i]);
  return text;
}

}  // namespace fw::phonesim
