/*
 * Answers scan code lookups from a table that is fixed at compile time. The rows of kUsLayout are
 * checked for order, then spread into a 256-entry array indexed by virtual-key code, so a lookup
 * is one range check and one array access. The mapping cannot be reversed uniquely: VK_PRIOR and
 * VK_NUMPAD9, for example, share 0x49.
 */
#include "actions/ScanCodes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "keys/VirtualKeyCodes.h"

namespace fw {

namespace {

using namespace vk;

// (virtual-key code, scan code) of the US layout. Keys that are reached
// only through an E0 prefix (arrows, the editing block, the numpad divide)
// report the byte after the prefix, as MAPVK_VK_TO_VSC does.
constexpr std::pair<std::uint8_t, std::uint8_t> kUsLayout[] = {
    {VK_CANCEL, 0x46},
    {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},
    {VK_CLEAR, 0x4C},
    {VK_RETURN, 0x1C},
    {VK_SHIFT, 0x2A},
    {VK_CONTROL, 0x1D},
    {VK_MENU, 0x38},
    {VK_PAUSE, 0x45},
    {VK_CAPITAL, 0x3A},
    {VK_ESCAPE, 0x01},
    {VK_SPACE, 0x39},
    {VK_PRIOR, 0x49},
    {VK_NEXT, 0x51},
    {VK_END, 0x4F},
    {VK_HOME, 0x47},
    {VK_LEFT, 0x4B},
    {VK_UP, 0x48},
    {VK_RIGHT, 0x4D},
    {VK_DOWN, 0x50},
    {VK_SNAPSHOT, 0x54},
    {VK_INSERT, 0x52},
    {VK_DELETE, 0x53},
    {'0', 0x0B}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05},
    {'5', 0x06}, {'6', 0x07}, {'7', 0x08}, {'8', 0x09}, {'9', 0x0A},
    {'A', 0x1E}, {'B', 0x30}, {'C', 0x2E}, {'D', 0x20}, {'E', 0x12},
    {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'I', 0x17}, {'J', 0x24},
    {'K', 0x25}, {'L', 0x26}, {'M', 0x32}, {'N', 0x31}, {'O', 0x18},
    {'P', 0x19}, {'Q', 0x10}, {'R', 0x13}, {'S', 0x1F}, {'T', 0x14},
    {'U', 0x16}, {'V', 0x2F}, {'W', 0x11}, {'X', 0x2D}, {'Y', 0x15},
    {'Z', 0x2C},
    {VK_LWIN, 0x5B},
    {VK_RWIN, 0x5C},
    {VK_APPS, 0x5D},
    {VK_SLEEP, 0x5F},
    {VK_NUMPAD0, 0x52}, {VK_NUMPAD1, 0x4F}, {VK_NUMPAD2, 0x50}, {VK_NUMPAD3, 0x51}, {VK_NUMPAD4, 0x4B},
    {VK_NUMPAD5, 0x4C}, {VK_NUMPAD6, 0x4D}, {VK_NUMPAD7, 0x47}, {VK_NUMPAD8, 0x48}, {VK_NUMPAD9, 0x49},
    {VK_MULTIPLY, 0x37},
    {VK_ADD, 0x4E},
    {VK_SUBTRACT, 0x4A},
    {VK_DECIMAL, 0x53},
    {VK_DIVIDE, 0x35},
    {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D}, {VK_F4, 0x3E}, {VK_F5, 0x3F},
    {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43}, {VK_F10, 0x44},
    {VK_F11, 0x57}, {VK_F12, 0x58},
    {VK_F13, 0x64}, {VK_F14, 0x65}, {VK_F15, 0x66}, {VK_F16, 0x67}, {VK_F17, 0x68},
    {VK_F18, 0x69}, {VK_F19, 0x6A}, {VK_F20, 0x6B}, {VK_F21, 0x6C}, {VK_F22, 0x6D},
    {VK_F23, 0x6E}, {VK_F24, 0x76},
    {VK_NUMLOCK, 0x45},
    {VK_SCROLL, 0x46},
    {VK_LSHIFT, 0x2A}, {VK_RSHIFT, 0x36},
    {VK_LCONTROL, 0x1D}, {VK_RCONTROL, 0x1D},
    {VK_LMENU, 0x38}, {VK_RMENU, 0x38},
    {VK_BROWSER_BACK, 0x6A}, {VK_BROWSER_FORWARD, 0x69}, {VK_BROWSER_REFRESH, 0x67}, {VK_BROWSER_STOP, 0x68},
    {VK_BROWSER_SEARCH, 0x65}, {VK_BROWSER_FAVORITES, 0x66}, {VK_BROWSER_HOME, 0x32},
    {VK_VOLUME_MUTE, 0x20}, {VK_VOLUME_DOWN, 0x2E}, {VK_VOLUME_UP, 0x30},
    {VK_MEDIA_NEXT_TRACK, 0x19}, {VK_MEDIA_PREV_TRACK, 0x10},
    {VK_MEDIA_STOP, 0x24}, {VK_MEDIA_PLAY_PAUSE, 0x22},
    {VK_LAUNCH_MAIL, 0x6C}, {VK_LAUNCH_MEDIA_SELECT, 0x6D}, {VK_LAUNCH_APP1, 0x6B}, {VK_LAUNCH_APP2, 0x21},
    {VK_OEM_1, 0x27},
    {VK_OEM_PLUS, 0x0D},
    {VK_OEM_COMMA, 0x33},
    {VK_OEM_MINUS, 0x0C},
    {VK_OEM_PERIOD, 0x34},
    {VK_OEM_2, 0x35},
    {VK_OEM_3, 0x29},
    {VK_OEM_4, 0x1A},
    {VK_OEM_5, 0x2B},
    {VK_OEM_6, 0x1B},
    {VK_OEM_7, 0x28},
    {VK_OEM_102, 0x56},
};

// The comparison uses <= on purpose: is_sorted fails as soon as a row compares "less" than the one
// before it, so equal codes fail as well as descending ones. With a plain < a duplicate would
// pass, and buildTable would silently keep the later row. A new row must therefore go in at its
// code's place.
static_assert(std::is_sorted(std::begin(kUsLayout), std::end(kUsLayout),
                             [](const auto& a, const auto& b) { return a.first <= b.first; }),
              "one row per code, in the order of the codes");

// Starts from an array of zeros, so a code without a row keeps 0, the same answer as for a code
// out of range. The index is an 8-bit value and cannot leave the 256 entries.
constexpr std::array<std::uint8_t, 256> buildTable() {
  std::array<std::uint8_t, 256> table{};
  for (const auto& [vk, scan] : kUsLayout) table[vk] = scan;
  return table;
}

// Being constexpr, the table needs no set-up at run time and can be read even while other static
// objects are being initialised.
constexpr std::array<std::uint8_t, 256> kTable = buildTable();

}  // namespace

std::uint8_t MapVirtualKeyA(std::int64_t vk) {
  // The check comes before the cast to an unsigned index, where -1 would become a huge number. 'A'
  // (65) passes and gives 0x1E; 256 gives 0.
  if (vk < 0 || vk > 255) return 0;
  return kTable[static_cast<std::size_t>(vk)];
}

}  // namespace fw
