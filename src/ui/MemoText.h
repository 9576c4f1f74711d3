#pragma once
// A memo's text on screen. The log pane holds one entry per message, each
// started by a carriage return; the screen shows each entry as a line. A
// CR LF (received serial text) is one line break, the leading CR of the
// first entry none. Text typed by the user goes back with every line break
// as the carriage return that starts an entry.
#include <QString>
#include <string>
#include <string_view>

namespace fw::ui {

QString memoShown(std::string_view bytes);
std::string memoTyped(const QString& shown, std::string_view before);

}  // namespace fw::ui
