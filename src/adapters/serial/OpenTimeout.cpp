#include "OpenTimeout.h"

#include "text/Windows1252Literal.h"

namespace fw::serial {

std::string openTimedOut(int timeoutMs) {
  const int seconds = (timeoutMs + 999) / 1000;
  return "Gerät antwortet nicht: nach "_cp1252 + std::to_string(seconds) +
         " s keine Verbindung (Telefon aus oder außer Reichweite?)"_cp1252;
}

}  // namespace fw::serial
