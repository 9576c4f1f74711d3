// The volume step at and near the ends of the scale.
#include <gtest/gtest.h>

#include "linux/dbus/MprisCommands.h"

namespace fw::dbus {
namespace {

struct StepCase {
  double volume;
  MprisCommand direction;
  double expected;
};

void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.volume << (c.direction == MprisCommand::VolumeUp ? " up" : " down");
}

class VolumeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(VolumeStep, StepsByFivePercentWithoutPassingTheEnds) {
  EXPECT_DOUBLE_EQ(steppedVolume(GetParam().volume, GetParam().direction), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeStep,
                         ::testing::Values(StepCase{0.3, MprisCommand::VolumeUp, 0.35},
                                           StepCase{0.3, MprisCommand::VolumeDown, 0.25},
                                           StepCase{0.98, MprisCommand::VolumeUp, 1.0},
                                           StepCase{1.0, MprisCommand::VolumeUp, 1.0},
                                           StepCase{1.2, MprisCommand::VolumeUp, 1.2},
                                           StepCase{1.2, MprisCommand::VolumeDown, 1.15},
                                           StepCase{0.02, MprisCommand::VolumeDown, 0.0},
                                           StepCase{0.0, MprisCommand::VolumeDown, 0.0}));

TEST(MprisRequest, WinampIdentifiers) {
  EXPECT_EQ(mprisRequest(40044).method, QStringLiteral("Previous"));
  EXPECT_EQ(mprisRequest(40045).method, QStringLiteral("Play"));
  EXPECT_EQ(mprisRequest(40046).command, MprisCommand::TogglePause);
  EXPECT_EQ(mprisRequest(40047).method, QStringLiteral("Stop"));
  EXPECT_EQ(mprisRequest(40048).method, QStringLiteral("Next"));
  EXPECT_EQ(mprisRequest(40058).command, MprisCommand::VolumeUp);
  EXPECT_EQ(mprisRequest(40059).command, MprisCommand::VolumeDown);
  EXPECT_EQ(mprisRequest(40049).command, MprisCommand::Unknown);
}

}  // namespace
}  // namespace fw::dbus
