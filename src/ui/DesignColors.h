#pragma once
// The colour names of the window designs as screen colours: the classic
// Windows system colours they stood for, and the plain named colours.
#include <QColor>
#include <optional>
#include <string_view>

namespace fw::ui {

std::optional<QColor> designColor(std::string_view name);

}  // namespace fw::ui
