#pragma once
// The colour names of the window designs ("clBtnFace", "clRed", ...) as
// screen colours: the classic Windows system colours they stood for, and
// the plain named colours. Every view shows a design's colour from here.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fw {

// 0xRRGGBB, or nothing for a name no design uses.
std::optional<std::uint32_t> designRgb(std::string_view name);

}  // namespace fw
