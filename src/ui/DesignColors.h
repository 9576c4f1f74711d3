#pragma once
// The colour names of the window designs as Qt colours (the core's table,
// model/DesignColor.h).
#include <QColor>
#include <optional>
#include <string_view>

namespace fw::ui {

std::optional<QColor> designColor(std::string_view name);

}  // namespace fw::ui
