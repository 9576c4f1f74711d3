#include "text/SystemMessage.h"

#include "text/OutsideText.h"

namespace fw {

std::string withSystemMessage(std::string_view german, std::string_view system) {
  if (system.empty()) return std::string(german);
  return withOutsideText(std::string(german) + " (Systemmeldung: \"", system, "\")");
}

std::string outsideWithSystemMessage(std::string_view outside, std::string_view system) {
  return withOutsideText("", std::string(outside) + " (Systemmeldung: \"" + std::string(system) + "\")", "");
}

std::string withOutsideAndSystemMessage(std::string_view german, std::string_view outside,
                                        std::string_view system) {
  if (system.empty()) return withOutsideText(german, outside, "");
  return withOutsideText(german, std::string(outside) + " (Systemmeldung: \"" + std::string(system) + "\")", "");
}

}  // namespace fw
