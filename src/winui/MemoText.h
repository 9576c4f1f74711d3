#pragma once
// A memo's text in a multi-line edit. The log pane holds one entry per
// message, each started by a carriage return; the edit shows each entry
// as a line (CR LF between lines). A CR LF (received serial text) is one
// line break, the leading CR of the first entry none. Text typed by the
// user goes back with every line break as the carriage return that starts
// an entry.
#include <string>
#include <string_view>

namespace fw::winui {

std::wstring memoShown(std::string_view bytes);
std::string memoTyped(std::wstring_view shown, std::string_view before);

}  // namespace fw::winui
