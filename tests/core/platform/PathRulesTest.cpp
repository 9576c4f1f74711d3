#include "platform/PathRules.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(PathRules, AFileIsJoinedToItsFolderWithTheSystemsSeparator) {
  EXPECT_EQ(PathRules::posix().join("/home/u/fernwink", "config.ini"), "/home/u/fernwink/config.ini");
  EXPECT_EQ(PathRules::windows().join("C:\\Programme\\Fernwink", "config.ini"), "C:\\Programme\\Fernwink\\config.ini");
}

TEST(PathRules, TheFileNamePartFollowsTheLastSeparatorOfTheSystem) {
  const struct {
    const char* path;
    const char* posix;
    const char* windows;
  } cases[] = {
      {"/home/u/maps/Winamp.kmap", "Winamp.kmap", "Winamp.kmap"},
      {"C:\\Users\\u\\KeyMaps\\B\xFCro.kmap", "C:\\Users\\u\\KeyMaps\\B\xFCro.kmap", "B\xFCro.kmap"},
      {"C:\\Users\\u/maps\\x", "maps\\x", "x"},
      {"D:map", "D:map", "map"},
      {"\\\\server\\share\\m.kmap", "\\\\server\\share\\m.kmap", "m.kmap"},
      {"plain", "plain", "plain"},
      {"folder\\", "folder\\", ""},
      {"folder/", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathRules::posix().fileNamePart(c.path), c.posix) << c.path;
    EXPECT_EQ(PathRules::windows().fileNamePart(c.path), c.windows) << c.path;
  }
}

// The name a path has inside a folder: after the folder and one separator
// of the system, never a folder whose name merely begins the same.
TEST(PathRules, ANameInAFolderFollowsTheFolderAndOneSeparatorOfTheSystem) {
  const std::optional<std::string_view> none;
  const struct {
    const char* folder;
    const char* path;
    std::optional<std::string_view> posix;
    std::optional<std::string_view> windows;
  } cases[] = {
      {"/tmp/fw", "/tmp/fw/config.ini", "config.ini", "config.ini"},
      {"C:\\fw", "C:\\fw\\config.ini", none, "config.ini"},
      {"/tmp/fw", "/tmp/fw/maps\\B\xFCro.kmap", "maps\\B\xFCro.kmap", "maps\\B\xFCro.kmap"},
      {"/tmp/fw", "/tmp/fw\\config.ini", none, "config.ini"},
      {"/tmp/fw", "/tmp/fwx/config.ini", none, none},
      {"/tmp/fw", "/tmp/fw", none, none},
      {"/tmp/fw", "/tmp/other/config.ini", none, none},
      {"", "/config.ini", none, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathRules::posix().nameInFolder(c.folder, c.path), c.posix) << c.path;
    EXPECT_EQ(PathRules::windows().nameInFolder(c.folder, c.path), c.windows) << c.path;
  }
}

TEST(PathRules, DeviceNamesAreDevicePathsOnPosixAndComNamesOnWindows) {
  const struct {
    const char* name;
    bool posix;
    bool windows;
  } cases[] = {
      {"/dev/rfcomm0", true, false},  {"/tmp/phone", true, false},   {"COM4", false, true},
      {"com4", false, true},          {"COM10", false, true},        {"COM256", false, true},
      {"\\\\.\\COM10", false, true},  {"\\\\.\\com3", false, true},  {"COM0", false, false},
      {"COM", false, false},          {"COM4 ", false, false},       {"COMX", false, false},
      {"LPT1", false, false},         {"\\\\.\\LPT1", false, false}, {"\\\\.\\", false, false},
      {"\\\\?\\COM4", false, false},  {"COM-4", false, false},       {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathRules::posix().isDeviceName(c.name), c.posix) << c.name;
    EXPECT_EQ(PathRules::windows().isDeviceName(c.name), c.windows) << c.name;
  }
}

}  // namespace
}  // namespace fw
