#include <gtest/gtest.h>

#include "startup/GuidePath.h"

namespace fw::startup {
namespace {

struct GuideCase {
  const char* exePath;
  const char* guide;
};

// The install's layout: <prefix>/bin/fernwink and <prefix>/share/doc/fernwink/.
TEST(GuidePathTest, OnLinuxTheGuideLiesInThePrefixsDocFolder) {
  for (const GuideCase c : {GuideCase{"/usr/bin/fernwink", "/usr/share/doc/fernwink/guide.html"},
                            GuideCase{"/home/u/.local/bin/fernwink", "/home/u/.local/share/doc/fernwink/guide.html"},
                            GuideCase{"/home/u/src/fw/build/src/fernwink", "/home/u/src/fw/build/share/doc/fernwink/guide.html"},
                            GuideCase{"/bin/fernwink", "/share/doc/fernwink/guide.html"}})
    EXPECT_EQ(linuxGuidePath(c.exePath), c.guide) << c.exePath;
}

TEST(GuidePathTest, OnWindowsTheGuideLiesBesideTheProgram) {
  for (const GuideCase c : {GuideCase{"C:\\Program Files\\Fernwink\\fernwink.exe", "C:\\Program Files\\Fernwink\\guide.html"},
                            GuideCase{"Z:/work/build-win/src/fernwink.exe", "Z:/work/build-win/src\\guide.html"},
                            GuideCase{"\\\\server\\share\\fernwink.exe", "\\\\server\\share\\guide.html"}})
    EXPECT_EQ(windowsGuidePath(c.exePath), c.guide) << c.exePath;
}

}  // namespace
}  // namespace fw::startup
