#pragma once
// The desktop entry that a session's autostart reads at login.
#include <optional>
#include <string>

#include "platform/Autostart.h"

namespace fw::desktop {

// Why the entry cannot be written so that a launcher starts it, or nothing
// when it can: launchers refuse a program path with a '%' in it, and read
// only UTF-8 from a desktop entry.
std::optional<std::string> unlaunchableReason(const AutostartEntry& entry);

// The file's text: [Desktop Entry] with Type, Name, Exec (the executable,
// then the argument) and what a desktop shows or checks besides.
std::string autostartDesktopEntry(const AutostartEntry& entry);

}  // namespace fw::desktop
