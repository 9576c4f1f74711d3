#include "DesignColors.h"

#include "model/DesignColor.h"

namespace fw::ui {

std::optional<QColor> designColor(std::string_view name) {
  if (const auto rgb = designRgb(name)) return QColor(static_cast<QRgb>(*rgb));
  return std::nullopt;
}

}  // namespace fw::ui
