#include "DesignColors.h"

#include "model/DesignColor.h"

namespace fw::winui {

std::optional<COLORREF> designColor(std::string_view name) {
  const auto rgb = designRgb(name);
  if (!rgb) return std::nullopt;
  return RGB((*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
}

}  // namespace fw::winui
