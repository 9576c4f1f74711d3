#pragma once
// A memo's text on screen. The log pane holds one entry per message, each
// started by a carriage return; the screen shows each entry as a line. A
// CR LF (received serial text) is one line break, the leading CR of the
// first entry none. Text typed by the user goes back with every line break
// as the carriage return that starts an entry.
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw::ui {

QString memoShown(std::string_view bytes);
// The screen text that `bytes` adds to the screen text of its first
// `shownBytes` (read as UTF-8 when `shownUtf8`), as memoShown reads the
// whole: none when the screen must be drawn anew (nothing shown yet, a
// line break or a character cut at the seam, or a tail that turns the
// whole text from UTF-8 to Windows-1252). Otherwise the whole is read as
// its first bytes were.
std::optional<QString> memoShownTail(std::string_view bytes, std::size_t shownBytes, bool shownUtf8);
std::string memoTyped(const QString& shown, std::string_view before);

}  // namespace fw::ui
