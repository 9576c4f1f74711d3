#pragma once
#include "base/Ports.h"

namespace fw::startup {

// The maker's web site and the update host as the user sets them:
// FERNWINK_WEBSITE and FERNWINK_UPDATE_HOST, each when set and not empty;
// otherwise `env` keeps its values.
void readMakerAddresses(Environment& env);

}  // namespace fw::startup
