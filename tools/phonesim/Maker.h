#pragma once
// The phone makers whose AT+CMER the simulated phone can speak: the lists
// its AT+CMER=? gives and its set commands take, the mode in which it sends
// key lines, and how it writes a key in them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "KeyLine.h"

namespace fw::phonesim {

struct Maker {
  std::string name;
  std::array<std::vector<int>, 5> supported;  // mode, keyp, disp, ind, bfr
  // The mode that sends key lines; none: every mode does (a phone that
  // lists mode 0 alone and forwards its key lines there anyway).
  std::optional<int> reportingMode;
  KeyForm keyForm = KeyForm::AsWritten;
};

// The default phone: modes (0,3), keyp (0,1,2), keys as written.
const Maker& defaultMaker();
// Nothing for an unknown name.
const Maker* makerNamed(const std::string& name);
std::string makerNames();  // "a, b, c" for messages

// "+CMER: (0,3),(0,1,2),(0),(0),(0)"
std::string cmerTestAnswer(const Maker& maker);

}  // namespace fw::phonesim
