#include "base/ConfigFile.h"

#include "text/Bytes.h"
#include "text/Windows1252Literal.h"

namespace fw {

std::vector<std::string> splitConfigText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinConfigText(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

const std::vector<std::string>& defaultSettingsLines() {
  static const std::vector<std::string> lines = {
      "autostartfalse", "COM4",          "autoconnectfalse", "autolastkmtrue", "stopsound2000",
      "stopsplash2000", "nodisconfalse", "autotrennfalse",   "noshfalse",
      "Bitte hier nichts drinn ändern! Dafür gibts im Prog Einstellungen!"_cp1252};
  return lines;
}

std::vector<std::string> defaultSettingsLines(const std::string& port) {
  std::vector<std::string> lines = defaultSettingsLines();
  lines[kLinePort] = port;
  return lines;
}

const char* const kWelcomeMessage =
    "Willkommen!\r\rMit Fernwink wird dein Handy zur Fernbedienung!\r\r"
    "Es scheint als benutzt du zum ersten Mal Fernwink.\r\r"
    "Aber keine Angst, die Bedienung ist einfach:\r"
    "1.Mit deinem BT-Programm einen seriellen COM-Port emulieren.\r"
    "2.Nun hier, im Fernwink deinen COM-Port wählen und verbinden.\r"
    "3.Und schon kannst du neue Tasten-Ereignisse erstellen.\r"
    "...und sobald du dein Ereignis in der Liste hast, wird es\r"
    "beim Tastendruck auf deinem Handy am PC ausgeführt!\r\r"
    "Aber Achtung! Schalte immer die Tastensperre ein!\r\r"
    "Und jetzt viel Spaß! - M.f.G. Quarnel\r"
    "P.S.: Alles und mehr nochmal in der Hilfe nachzulesen."_cp1252;

std::optional<std::int32_t> timeValue(std::string_view line, std::size_t prefixLength) {
  return parseDecimal(tailFrom(line, prefixLength));
}

}  // namespace fw
