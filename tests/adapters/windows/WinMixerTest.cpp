// The mixer of wine's sound driver on a PulseAudio server of the test's
// own (with_pulse.sh). Wine keeps the mixer's volume and mute inside the
// process: the sink itself is not changed, so they are read back here.
#include "windows/WinMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "OneLanguage.h"
#include "ErrorBoxes.h"
#include "RecordingReporter.h"
#include "actions/MasterVolume.h"

namespace fw::windows {
namespace {

class WinMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(mixerGetNumDevs(), 0u) << "wine found no mixer: is the PulseAudio server of with_pulse.sh up?";
    ASSERT_EQ(mixer.open(), 0);
    std::uint32_t line = 0;
    ASSERT_EQ(mixer.speakersLine(line), 0);
    ASSERT_EQ(mixer.lineControl(line, MixerControlType::Volume, volume), 0);
    ASSERT_EQ(mixer.lineControl(line, MixerControlType::Mute, mute), 0);
    ASSERT_NE(volume, mute);
  }

  std::uint32_t read(std::uint32_t control) {
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_EQ(mixer.readControl(control, value), 0);
    return value;
  }

  ::fw::test::RecordingReporter reporter;
  WinMixer mixer{reporter};
  std::uint32_t volume = 0;
  std::uint32_t mute = 0;
};

// Each call costs wine a round trip, so the scale is walked in prime
// strides (every remainder class of small divisors met) plus its ends.
std::vector<std::uint32_t> volumesAcrossTheScale() {
  std::vector<std::uint32_t> values{0, 1, 2, 3, 255, 256, 257, 32767, 32768, 65532, 65533, 65534, 65535};
  for (std::uint32_t v = 4; v < 65532; v += 97) values.push_back(v);
  return values;
}

TEST_F(WinMixerTest, VolumesAcrossTheScaleReadBackAsThemselves) {
  std::vector<std::uint32_t> drifted;
  for (std::uint32_t v : volumesAcrossTheScale()) {
    ASSERT_EQ(mixer.writeControl(volume, v), 0) << v;
    std::uint32_t back = 0;
    ASSERT_EQ(mixer.readControl(volume, back), 0) << v;
    if (back != v) drifted.push_back(v);
  }
  EXPECT_TRUE(drifted.empty()) << drifted.size() << " drifted, the first " << drifted.front();
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(WinMixerTest, AVolumePastTheScaleIsRefusedAndTheOldOneKept) {
  ASSERT_EQ(mixer.writeControl(volume, 1234), 0);
  EXPECT_EQ(mixer.writeControl(volume, 65536), MMSYSERR_INVALPARAM);
  EXPECT_EQ(read(volume), 1234u);
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.reports[0].service, WinMixer::kService);
  EXPECT_EQ(reporter.reports[0].text, "mixerSetControlDetails: Fehler 11 (MMSYSERR_INVALPARAM)");
  EXPECT_EQ(one_language::englishWordsIn(reporter.reports[0].text), std::vector<std::string>{});
}

TEST_F(WinMixerTest, TheMuteSwitchTakesAllBitsForOnAndZeroForOff) {
  ASSERT_EQ(mixer.writeControl(mute, 0xFFFFFFFFu), 0);
  EXPECT_NE(read(mute), 0u);
  ASSERT_EQ(mixer.writeControl(mute, 0), 0);
  EXPECT_EQ(read(mute), 0u);
  // The switch is apart from the volume.
  ASSERT_EQ(mixer.writeControl(volume, 777), 0);
  ASSERT_EQ(mixer.writeControl(mute, 0xFFFFFFFFu), 0);
  EXPECT_EQ(read(volume), 777u);
}

TEST_F(WinMixerTest, UnknownLinesAndControlsGiveTheMixersOwnCodes) {
  std::uint32_t value = 0;
  std::uint32_t control = 0;
  EXPECT_EQ(mixer.lineControl(0xBAD, MixerControlType::Volume, control), MIXERR_INVALLINE);
  EXPECT_EQ(mixer.readControl(0xBAD, value), MIXERR_INVALCONTROL);
  EXPECT_EQ(mixer.writeControl(0xBAD, 1), MIXERR_INVALCONTROL);
  ASSERT_EQ(reporter.count("failed"), 3u);
  EXPECT_EQ(reporter.reports[0].text, "mixerGetLineControlsA: Fehler 1024 (MIXERR_INVALLINE)");
  EXPECT_EQ(reporter.reports[1].text, "mixerGetControlDetailsA: Fehler 1025 (MIXERR_INVALCONTROL)");
  EXPECT_EQ(reporter.reports[2].text, "mixerSetControlDetails: Fehler 1025 (MIXERR_INVALCONTROL)");
}

TEST_F(WinMixerTest, AFailureRepeatedAtEveryTickIsToldOnceUntilTheCallWorksAgain) {
  std::uint32_t value = 0;
  for (int tick = 0; tick < 5; ++tick) {
    std::uint32_t line = 0;
    ASSERT_EQ(mixer.open(), 0);
    ASSERT_EQ(mixer.speakersLine(line), 0);
    EXPECT_EQ(mixer.readControl(0xBAD, value), MIXERR_INVALCONTROL);
  }
  EXPECT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(mixer.readControl(volume, value), 0);
  EXPECT_EQ(mixer.readControl(0xBAD, value), MIXERR_INVALCONTROL);
  EXPECT_EQ(reporter.count("failed"), 2u);
}

TEST_F(WinMixerTest, TheVolumeTimersClimbAndFallOnTheRealMixerAndStopAtTheirBounds) {
  test::ErrorBoxes boxes;
  MasterVolume master(mixer, boxes);
  master.SetMasterVolume(65033);
  master.masterplustimerTimer();
  EXPECT_EQ(master.GetMasterVolume(), 65533u);
  master.masterplustimerTimer();
  EXPECT_EQ(master.GetMasterVolume(), 65533u);
  master.SetMasterVolume(502);
  master.masterminustimerTimer();
  EXPECT_EQ(master.GetMasterVolume(), 2u);
  master.masterminustimerTimer();
  EXPECT_EQ(master.GetMasterVolume(), 2u);
  master.SetMasterMuteValue(true);
  EXPECT_NE(read(mute), 0u);
  master.SetMasterMuteValue(false);
  EXPECT_EQ(read(mute), 0u);
  EXPECT_TRUE(boxes.errors.empty());
}

}  // namespace
}  // namespace fw::windows
