#pragma once
// What the user is told when a phone cannot be reached through BlueZ: each
// of BlueZ's answers that has a remedy gets its own German text (Windows-1252)
// saying what to do; any other answer is passed on with its name.
#include <QString>
#include <string>

namespace fw::bluez {

// The reason for an error reply of BlueZ (`name`, `message`) to
// RegisterProfile or ConnectProfile.
std::string reasonFor(const QString& name, const QString& message);

std::string poweredOffReason();
std::string noServiceReason(const QString& why);
std::string notPairedReason(const QString& address);

}  // namespace fw::bluez
