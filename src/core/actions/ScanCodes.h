#pragma once
// Scan codes of the US keyboard layout, as MapVirtualKeyA with
// MAPVK_VK_TO_VSC gives them: fixed data, the same on every machine.
#include <cstdint>

namespace fw {

// The scan code of a Windows virtual-key code; 0 for a code without a key
// of its own on the layout, and for codes outside 0..255.
std::uint8_t MapVirtualKeyA(std::int64_t vk);

}  // namespace fw
