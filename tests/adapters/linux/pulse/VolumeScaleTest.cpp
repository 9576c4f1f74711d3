// The mixer scale against the sound server's: known points, the bounds, and
// every value surviving a write and a read unchanged.
#include "linux/pulse/VolumeScale.h"

#include <gtest/gtest.h>

namespace fw::pulse {
namespace {

TEST(VolumeScale, KnownPointsBothWays) {
  struct Case {
    std::uint32_t mixer;
    std::uint32_t pulse;
  };
  const Case cases[] = {{0, 0},         {1, 1},         {500, 500},     {32767, 32767},
                        {32768, 32769}, {65033, 65034}, {65533, 65534}, {65535, 65536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mixer);
    EXPECT_EQ(toPulseVolume(c.mixer), c.pulse);
    EXPECT_EQ(toMixerValue(c.pulse), c.mixer);
  }
}

TEST(VolumeScale, OutOfRangeValuesClampToTheTop) {
  EXPECT_EQ(toPulseVolume(65536), kPulseNorm);
  EXPECT_EQ(toPulseVolume(0xFFFFFFFFu), kPulseNorm);
  EXPECT_EQ(toMixerValue(98304), kMixerMax);  // 150 %
  EXPECT_EQ(toMixerValue(0xFFFFFFFFu), kMixerMax);
}

TEST(VolumeScale, EveryValueReadsBackAsWritten) {
  for (std::uint32_t v = 0; v <= kMixerMax; ++v) ASSERT_EQ(toMixerValue(toPulseVolume(v)), v) << v;
}

TEST(VolumeScale, EveryStepOfTheServerMapsMonotonically) {
  std::uint32_t previous = 0;
  for (std::uint32_t p = 0; p <= kPulseNorm; ++p) {
    const std::uint32_t v = toMixerValue(p);
    ASSERT_GE(v, previous) << p;
    ASSERT_LE(v - previous, 1u) << p;
    previous = v;
  }
}

}  // namespace
}  // namespace fw::pulse
