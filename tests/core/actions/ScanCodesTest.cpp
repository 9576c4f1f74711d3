// The scan code table at the ends of each of its rows, where a shifted or
// mistyped code shows first.
#include <gtest/gtest.h>

#include "actions/ScanCodes.h"
#include "keys/VirtualKeyCodes.h"

namespace fw {
namespace {

using namespace vk;

TEST(ScanCodes, RowEndsOfTheUsLayout) {
  const std::pair<std::uint8_t, int> cases[] = {
      {VK_CANCEL, 0x46},       {VK_BACK, 0x0E},          {VK_ESCAPE, 0x01},      {VK_SNAPSHOT, 0x54},
      {VK_DELETE, 0x53},       {'9', 0x0A},              {'Z', 0x2C},            {VK_LWIN, 0x5B},
      {VK_SLEEP, 0x5F},        {VK_NUMPAD0, 0x52},       {VK_NUMPAD9, 0x49},     {VK_DIVIDE, 0x35},
      {VK_F12, 0x58},          {VK_F13, 0x64},           {VK_F24, 0x76},         {VK_SCROLL, 0x46},
      {VK_RSHIFT, 0x36},       {VK_RMENU, 0x38},         {VK_BROWSER_BACK, 0x6A}, {VK_BROWSER_HOME, 0x32},
      {VK_VOLUME_UP, 0x30},    {VK_MEDIA_PLAY_PAUSE, 0x22}, {VK_LAUNCH_APP2, 0x21}, {VK_OEM_7, 0x28},
      {VK_OEM_102, 0x56},
      // Codes without a key of their own on the layout.
      {VK_SEPARATOR, 0},       {VK_OEM_8, 0},            {VK_SELECT, 0},         {VK_LBUTTON, 0},
  };
  for (const auto& [vk, scan] : cases) EXPECT_EQ(MapVirtualKeyA(vk), scan) << int{vk};
}

}  // namespace
}  // namespace fw
