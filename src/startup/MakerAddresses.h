#pragma once
#include <string>

#include "base/Ports.h"

namespace fw::startup {

struct MakerAddresses {
  std::string website;
  std::string updateHost;
};

// What the build was given (-DFERNWINK_WEBSITE=, -DFERNWINK_UPDATE_HOST=);
// empty where it was given none.
MakerAddresses builtMakerAddresses();

// The maker's web site and the update host as the user sets them:
// FERNWINK_WEBSITE and FERNWINK_UPDATE_HOST, each when set and not empty;
// otherwise `env` keeps its values.
void readMakerAddresses(Environment& env);

// The lines of --help that name the build's addresses and how to change them.
std::string makerAddressesHelp();

// The desktop programs' addresses: the build's, then the user's variables.
void takeMakerAddresses(Environment& env);

}  // namespace fw::startup
