#include "MakerAddresses.h"

#include <cstdlib>

namespace fw::startup {

namespace {
void takeFrom(const char* variable, std::string& value) {
  const char* set = std::getenv(variable);
  if (set != nullptr && *set != '\0') value = set;
}
}  // namespace

void readMakerAddresses(Environment& env) {
  takeFrom("FERNWINK_WEBSITE", env.website);
  takeFrom("FERNWINK_UPDATE_HOST", env.updateHost);
}

}  // namespace fw::startup
