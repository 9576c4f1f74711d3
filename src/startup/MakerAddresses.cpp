#include "MakerAddresses.h"

#include <cstdlib>

#include "BuiltAddresses.h"

namespace fw::startup {

namespace {
void takeFrom(const char* variable, std::string& value) {
  const char* set = std::getenv(variable);
  if (set != nullptr && *set != '\0') value = set;
}
}  // namespace

MakerAddresses builtMakerAddresses() { return {built::kWebsite, built::kUpdateHost}; }

std::string makerAddressesHelp() {
  const MakerAddresses built = builtMakerAddresses();
  const auto shown = [](const std::string& value) { return value.empty() ? std::string("none configured") : value; };
  return "Web site:     " + shown(built.website) + "\n" +
         "Update host:  " + shown(built.updateHost) + "\n" +
         "(set by the build's -DFERNWINK_WEBSITE= and -DFERNWINK_UPDATE_HOST=;\n"
         "the variables FERNWINK_WEBSITE and FERNWINK_UPDATE_HOST override them)\n";
}

void readMakerAddresses(Environment& env) {
  takeFrom("FERNWINK_WEBSITE", env.website);
  takeFrom("FERNWINK_UPDATE_HOST", env.updateHost);
}

void takeMakerAddresses(Environment& env) {
  MakerAddresses built = builtMakerAddresses();
  env.website = std::move(built.website);
  env.updateHost = std::move(built.updateHost);
  readMakerAddresses(env);
}

}  // namespace fw::startup
