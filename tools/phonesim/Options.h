#pragma once
// The command line of fernwink-phonesim.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Phone.h"

namespace fw::phonesim {

struct Options {
  Mode mode = Mode::Ok;
  const Maker* maker = &defaultMaker();
  PhoneIdentity identity;
  std::optional<std::string> script;  // a file; else stdin when it is no terminal
  std::optional<std::string> link;
  std::optional<std::string> socket;  // listen there instead of a pseudo-terminal
  std::string holdKeys;               // typed keys that stay down until the next one
  bool always = false;
  bool stay = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws UsageError for an unknown option, a missing or bad value.
Options parseOptions(const std::vector<std::string>& args);

std::string helpText();

}  // namespace fw::phonesim
