// The mixer where wine has no sound driver at all (without_sound.sh): the
// calls fail with MMSYSERR_NODRIVER, which the core's messages carry.
#include "windows/WinMixer.h"

#include <gtest/gtest.h>

#include "OneLanguage.h"
#include "ErrorBoxes.h"
#include "RecordingReporter.h"
#include "actions/MasterVolume.h"

namespace fw::windows {
namespace {

TEST(WinMixerWithoutSound, EveryCallGivesMmsyserrNodriver) {
  ASSERT_EQ(mixerGetNumDevs(), 0u) << "a sound driver was loaded after all";
  ::fw::test::RecordingReporter reporter;
  WinMixer mixer(reporter);
  std::uint32_t line = 0;
  std::uint32_t control = 0;
  std::uint32_t value = 0;
  EXPECT_EQ(mixer.open(), MMSYSERR_NODRIVER);
  EXPECT_EQ(mixer.speakersLine(line), MMSYSERR_NODRIVER);
  EXPECT_EQ(mixer.lineControl(line, MixerControlType::Volume, control), MMSYSERR_NODRIVER);
  EXPECT_EQ(mixer.readControl(control, value), MMSYSERR_NODRIVER);
  EXPECT_EQ(mixer.writeControl(control, 1), MMSYSERR_NODRIVER);
  ASSERT_EQ(reporter.count("failed"), 5u);
  EXPECT_EQ(reporter.reports[0].text, "mixerOpen: Fehler 6 (MMSYSERR_NODRIVER)");
  for (const auto& report : reporter.reports)
    EXPECT_EQ(one_language::englishWordsIn(report.text), std::vector<std::string>{}) << report.text;
}

TEST(WinMixerWithoutSound, TheCoreTellsTheNumberInItsMessages) {
  ::fw::test::RecordingReporter reporter;
  WinMixer mixer(reporter);
  windows::test::ErrorBoxes boxes;
  MasterVolume master(mixer, boxes);
  master.masterplustimerTimer();
  try {
    master.SetMasterMuteValue(true);
    ADD_FAILURE() << "the mute switch was set without a mixer";
  } catch (const MixerError& error) {
    EXPECT_STREQ(error.what(), "SetMasterMuteValue failure, multimedia system error #6");
  }
  EXPECT_EQ(boxes.errors, std::vector<std::string>{"GetMasterVolume failure, multimedia system error #6"});
}

}  // namespace
}  // namespace fw::windows
