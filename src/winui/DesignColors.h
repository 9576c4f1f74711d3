#pragma once
// The colour names of the window designs as Win32 colours (the core's
// table, model/DesignColor.h).
#include <windows.h>

#include <optional>
#include <string_view>

namespace fw::winui {

std::optional<COLORREF> designColor(std::string_view name);

}  // namespace fw::winui
