#include <linux/input-event-codes.h>

#include "EventLoop.h"
#include "CompositorPointerSuite.h"
#include "GnomeFixture.h"
#include "linux/gnome/GnomePointer.h"

namespace fw::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Gnome, CompositorPointer, fw::gnome::test::GnomeFixture);
}  // namespace fw::test

namespace fw::gnome::test {
namespace {

using GnomePointerTest = fw::test::CompositorPointer<GnomeFixture>;

TEST_F(GnomePointerTest, WheelNotchesScrollTheWayTheyTurnOneStepEach) {
  auto& gnome = static_cast<GnomePointer&>(*pointer);
  auto scrolls = [&](const std::string& value) {
    int count = 0;
    for (const auto& line : wev.raw())
      count += line.find("axis: 0 (vertical), value: " + value) != std::string::npos;
    return count;
  };
  gnome.scroll(1);
  seen();
  EXPECT_EQ(scrolls("-10.000000"), 1) << "a notch away from the user scrolls up";
  gnome.scroll(-2);
  seen();
  EXPECT_EQ(scrolls("10.000000"), 2) << "two notches towards the user scroll down, one step each";
  EXPECT_EQ(scrolls("-10.000000"), 1);
}

}  // namespace
}  // namespace fw::gnome::test
