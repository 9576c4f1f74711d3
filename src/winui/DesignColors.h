#pragma once
// The colour names of the window designs as Win32 colours: the classic
// Windows system colours they stood for, and the plain named colours (the
// same table as the Qt view's).
#include <windows.h>

#include <optional>
#include <string_view>

namespace fw::winui {

std::optional<COLORREF> designColor(std::string_view name);

}  // namespace fw::winui
