#include "DesignColor.h"

#include <array>

namespace fw {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

constexpr std::array kColors{
    NamedColor{"clActiveCaption", 0x0054E3},
    NamedColor{"clGradientInactiveCaption", 0x9DB9EB},
    NamedColor{"clInactiveCaption", 0x7A96DF},
    NamedColor{"clMenuHighlight", 0x316AC5},
    NamedColor{"clHighlight", 0x316AC5},
    NamedColor{"clWindow", 0xFFFFFF},
    NamedColor{"clWindowText", 0x000000},
    NamedColor{"clBtnFace", 0xECE9D8},
    NamedColor{"clWhite", 0xFFFFFF},
    NamedColor{"clBlack", 0x000000},
    NamedColor{"clRed", 0xFF0000},
    NamedColor{"clGreen", 0x008000},
    NamedColor{"clBlue", 0x0000FF},
    NamedColor{"clYellow", 0xFFFF00},
    NamedColor{"clGray", 0x808080},
    NamedColor{"clSilver", 0xC0C0C0},
    NamedColor{"clNavy", 0x000080},
    NamedColor{"clMaroon", 0x800000},
};

}  // namespace

std::optional<std::uint32_t> designRgb(std::string_view name) {
  for (const NamedColor& c : kColors)
    if (c.name == name) return c.rgb;
  return std::nullopt;
}

}  // namespace fw
