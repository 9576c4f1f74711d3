#include "AutostartDesktopEntry.h"

#include <vector>

#include "ExecLine.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw::desktop {

namespace {

// Where every system with coreutils has it; a launcher's PATH may be short.
constexpr const char* kEnvProgram = "/usr/bin/env";

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Overlong forms and surrogates are let through: the launcher's reader is
// the judge of those, and no path that the system hands out holds one.
bool isUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> unlaunchableReason(const LoginStart& start) {
  const AutostartEntry& entry = start.entry;
  if (entry.executable.empty()) return "Kein Programmpfad für den Start bei der Anmeldung"_cp1252;
  if (entry.executable.find('%') != std::string::npos) {
    return withOutsideText("Desktop-Starter starten kein Programm, dessen Pfad ein '%' enthält: "_cp1252,
                           entry.executable, "");
  }
  if (!isUtf8(entry.executable) || !isUtf8(entry.argument)) {
    return withOutsideText("Ein Desktop-Eintrag fasst nur UTF-8-Text, der Pfad des Programms ist keiner: "_cp1252,
                           entry.executable, "");
  }
  if (!start.fernwinkHome) return std::nullopt;
  if (!isUtf8(*start.fernwinkHome)) {
    return withOutsideText("Ein Desktop-Eintrag fasst nur UTF-8-Text, der Programmordner (FERNWINK_HOME) ist keiner: "_cp1252,
                           *start.fernwinkHome, "");
  }
  if (entry.executable.find('=') != std::string::npos) {
    return withOutsideText("Der Start bei der Anmeldung mit FERNWINK_HOME nennt kein Programm, dessen Pfad ein '=' "
                           "enthält: "_cp1252,
                           entry.executable, "");
  }
  return std::nullopt;
}

// The folder goes in through env(1), which sets it for the program alone,
// as an argument of its own: no launcher or shell reads into its text.
std::string autostartDesktopEntry(const LoginStart& start) {
  std::vector<std::string> command;
  if (start.fernwinkHome) command = {kEnvProgram, "FERNWINK_HOME=" + *start.fernwinkHome};
  command.push_back(start.entry.executable);
  command.push_back(start.entry.argument);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Fernwink\n"
         "Comment=Mobile phone as a remote control for this PC\n"
         "Exec=" + execValue(command) + "\n"
         "Icon=fernwink\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace fw::desktop
