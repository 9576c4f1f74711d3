// The master volume timers at their bounds, and the texts of the mixer
// routines' errors for each call that can fail.
#include <gtest/gtest.h>

#include "actions/MasterVolume.h"
#include "fake/FakeMixer.h"
#include "fake/RecordingDialogs.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"

namespace fw {
namespace {

std::vector<std::string> raw(const fake::Transcript& t) {
  std::vector<std::string> out;
  for (const auto& l : t.lines()) out.push_back(l.raw);
  return out;
}

TEST(MasterVolumeTimers, StepBy500WithinTheirBounds) {
  struct Case {
    std::uint32_t start;
    bool up;
    std::vector<std::string> lines;  // three ticks
  };
  const Case cases[] = {
      {65033, true, {"volume 65533"}},
      {65034, true, {}},
      {64000, true, {"volume 64500", "volume 65000", "volume 65500"}},
      {502, false, {"volume 2"}},
      {501, false, {}},
      {1502, false, {"volume 1002", "volume 502", "volume 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fake::Transcript transcript;
    fake::VirtualClock clock;
    fake::RecordingDialogs dialogs(transcript, clock);
    fake::FakeMixer mixer(transcript);
    mixer.setVolume(c.start);
    MasterVolume volume(mixer, dialogs);
    for (int i = 0; i < 3; ++i) c.up ? volume.masterplustimerTimer() : volume.masterminustimerTimer();
    EXPECT_EQ(raw(transcript), c.lines);
  }
}

// A mixer whose calls fail with the codes the test gives them.
struct ScriptedMixer : Mixer {
  int openCode = 0, lineCode = 0, controlCode = 0, readCode = 0, writeCode = 0;
  std::uint32_t value = 1000;
  int writes = 0;
  int open() override { return openCode; }
  int speakersLine(std::uint32_t& id) override { id = 7; return lineCode; }
  int lineControl(std::uint32_t, MixerControlType, std::uint32_t& id) override { id = 8; return controlCode; }
  int readControl(std::uint32_t, std::uint32_t& v) override { v = value; return readCode; }
  int writeControl(std::uint32_t, std::uint32_t) override { ++writes; return writeCode; }
};

TEST(MixerRoutines, ReportTheCodeOfTheCallThatFailed) {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  struct Case {
    const char* what;
    int ScriptedMixer::*call;
    std::optional<std::uint32_t> volume;  // GetMasterVolume: nothing when it raises
    const char* setError;                 // SetMasterVolume, empty: none
    const char* muteError;
  };
  const Case cases[] = {
      {"open", &ScriptedMixer::openCode, std::nullopt, "", ""},
      {"line", &ScriptedMixer::lineCode, 0u, "SetMasterVolume failure, multimedia system error #11",
       "SetMasterMuteValue failure, multimedia system error #11"},
      {"control", &ScriptedMixer::controlCode, 0u, "SetMasterVolume failure, multimedia system error #11",
       "SetMasterMuteValue failure, multimedia system error #11"},
      {"read", &ScriptedMixer::readCode, 0u, "", ""},
      {"write", &ScriptedMixer::writeCode, 1000u, "SetMasterVolume failure, multimedia system error #11",
       "SetMasterMuteValue failure, multimedia system error #11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedMixer mixer;
    mixer.*c.call = 11;
    MasterVolume volume(mixer, dialogs);
    if (c.volume) {
      EXPECT_EQ(volume.GetMasterVolume(), *c.volume);
    } else {
      EXPECT_THROW(
          try { volume.GetMasterVolume(); } catch (const MixerError& e) {
            EXPECT_STREQ(e.what(), "GetMasterVolume failure, multimedia system error #11");
            throw;
          },
          MixerError);
    }
    auto message = [](auto&& call) -> std::string {
      try {
        call();
      } catch (const MixerError& e) {
        return e.what();
      }
      return "";
    };
    EXPECT_EQ(message([&] { volume.SetMasterVolume(5); }), c.setError);
    EXPECT_EQ(message([&] { volume.SetMasterMuteValue(true); }), c.muteError);
  }
}

TEST(MasterVolumeTimers, AnErrorInATickReachesTheDefaultErrorBox) {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  fake::FakeMixer mixer(transcript);
  mixer.setFailAll(true);
  MasterVolume volume(mixer, dialogs);
  volume.masterminustimerTimer();
  EXPECT_EQ(raw(transcript), std::vector<std::string>{"error \"GetMasterVolume failure, multimedia system error #1\""});
}

}  // namespace
}  // namespace fw
