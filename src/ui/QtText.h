#pragma once
// The core's byte strings as Qt text and back. Shown through fw::displayText
// (UTF-8 when valid, else Windows-1252); text the user typed goes back as
// Windows-1252 when every character has a byte there, as UTF-8 otherwise,
// so that the same rule shows it again unchanged.
#include <QString>
#include <string>
#include <string_view>

namespace fw::ui {

QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);

}  // namespace fw::ui
