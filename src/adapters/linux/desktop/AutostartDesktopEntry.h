#pragma once
// The desktop entry that a session's autostart reads at login.
#include <optional>
#include <string>

#include "platform/Autostart.h"

namespace fw::desktop {

// The program started at login, and the program folder it was started
// with through FERNWINK_HOME, when it was: the login start then uses the
// same folder (a demo's, a second set of settings) rather than the default.
struct LoginStart {
  AutostartEntry entry;
  std::optional<std::string> fernwinkHome;  // an absolute path
};

// Why the entry cannot be written so that a launcher starts it, or nothing
// when it can: launchers refuse a program path with a '%' in it, and read
// only UTF-8 from a desktop entry; env(1) would take a program path with
// '=' in it for one more variable.
std::optional<std::string> unlaunchableReason(const LoginStart& start);

// The file's text: [Desktop Entry] with Type, Name, Exec (the executable,
// then the argument, through env(1) when a folder is carried) and what a
// desktop shows or checks besides.
std::string autostartDesktopEntry(const LoginStart& start);

}  // namespace fw::desktop
