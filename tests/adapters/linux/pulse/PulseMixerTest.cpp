// The mixer on a PulseAudio daemon of the test's own, observed with pactl.
#include "linux/pulse/PulseMixer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QRegularExpression>
#include <QThread>

#include "PulseDaemon.h"
#include "RecordingReporter.h"
#include "actions/MasterVolume.h"
#include "fake/RecordingDialogs.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"
#include "linux/pulse/MixerCodes.h"

namespace fw::pulse {
namespace {

using test::pactl;

// The raw volume of every channel of the default sink, as pactl shows it.
std::vector<std::uint32_t> pactlVolumes() {
  const auto out = pactl({"get-sink-volume", "@DEFAULT_SINK@"});
  std::vector<std::uint32_t> volumes;
  if (!out) return volumes;
  for (const auto& match : QRegularExpression(R"(:\s*(\d+)\s*/)").globalMatch(*out))
    volumes.push_back(match.captured(1).toUInt());
  return volumes;
}

std::string pactlMute() {
  const auto out = pactl({"get-sink-mute", "@DEFAULT_SINK@"});
  return out ? out->trimmed().toStdString() : "pactl failed";
}

template <class Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const MixerError& error) {
    return error.what();
  }
  return "no error";
}

// The same on PulseAudio and on PipeWire's pulse server.
struct MixerFixture : ::testing::TestWithParam<test::SoundServer> {
  test::PulseDaemon daemon{test::PulseDaemon::nullSink(), GetParam()};
  test::RecordingReporter reporter;
  PulseMixer mixer{reporter};

  void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.log().toStdString(); }

  // The speakers line's control of that type, or the first error code.
  int control(MixerControlType type, std::uint32_t& id) {
    std::uint32_t line = 0;
    if (const int code = mixer.speakersLine(line)) return code;
    return mixer.lineControl(line, type, id);
  }
  std::uint32_t read(MixerControlType type) {
    std::uint32_t id = 0, value = 0xDEAD;
    EXPECT_EQ(control(type, id), 0);
    EXPECT_EQ(mixer.readControl(id, value), 0);
    return value;
  }
  void write(MixerControlType type, std::uint32_t value) {
    std::uint32_t id = 0;
    ASSERT_EQ(control(type, id), 0);
    ASSERT_EQ(mixer.writeControl(id, value), 0);
  }
};

TEST_P(MixerFixture, AVolumeWrittenShowsInPactlOnEveryChannelAndReadsBack) {
  struct Case {
    std::uint32_t mixer;
    std::uint32_t pulse;
  };
  const Case cases[] = {{0, 0},         {1, 1},         {500, 500},    {32768, 32769},
                        {65033, 65034}, {65533, 65534}, {65535, 65536}};
  ASSERT_EQ(mixer.open(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mixer);
    write(MixerControlType::Volume, c.mixer);
    EXPECT_EQ(pactlVolumes(), std::vector<std::uint32_t>(2, c.pulse));
    EXPECT_EQ(read(MixerControlType::Volume), c.mixer);
  }
  EXPECT_EQ(reporter.count("failed"), 0u);
  EXPECT_EQ(reporter.count("using"), 1u);
}

TEST_P(MixerFixture, AVolumeSetWithPactlReadsThroughTheMixer) {
  struct Case {
    QStringList channels;
    std::uint32_t mixer;
  };
  const Case cases[] = {
      {{"0"}, 0},
      {{"32768"}, 32768},
      {{"80%"}, 52427},  // pactl makes 80 % 52428
      {{"65536"}, 65535},
      {{"150%"}, 65535},            // amplified by someone else: the top of the scale
      {{"26214", "39321"}, 32767},  // channels apart: their average
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels.join(' ').toStdString());
    ASSERT_TRUE(pactl(QStringList{"set-sink-volume", "@DEFAULT_SINK@"} + c.channels));
    EXPECT_EQ(read(MixerControlType::Volume), c.mixer);
  }
}

TEST_P(MixerFixture, WritingOneVolumeEvensOutChannelsThatWereApart) {
  ASSERT_TRUE(pactl({"set-sink-volume", "@DEFAULT_SINK@", "20%", "70%"}));
  write(MixerControlType::Volume, 40000);
  EXPECT_EQ(pactlVolumes(), std::vector<std::uint32_t>(2, 40001));
}

TEST_P(MixerFixture, MuteIsOffForZeroAndOnForAnythingElse) {
  struct Case {
    std::uint32_t value;
    const char* pactl;
    std::uint32_t readBack;
  };
  const Case cases[] = {{0xFFFFFFFFu, "Mute: yes", 1}, {0, "Mute: no", 0}, {1, "Mute: yes", 1}, {0, "Mute: no", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    write(MixerControlType::Mute, c.value);
    EXPECT_EQ(pactlMute(), c.pactl);
    EXPECT_EQ(read(MixerControlType::Mute), c.readBack);
  }
  ASSERT_TRUE(pactl({"set-sink-mute", "@DEFAULT_SINK@", "1"}));
  EXPECT_EQ(read(MixerControlType::Mute), 1u);
}

TEST_P(MixerFixture, TheVolumeTimersStepBy500OnTheRealMixer) {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  MasterVolume volume(mixer, dialogs);
  write(MixerControlType::Volume, 10000);
  volume.masterplustimerTimer();
  EXPECT_EQ(volume.GetMasterVolume(), 10500u);
  EXPECT_EQ(pactlVolumes(), std::vector<std::uint32_t>(2, 10500));
  volume.masterminustimerTimer();
  volume.masterminustimerTimer();
  EXPECT_EQ(volume.GetMasterVolume(), 9500u);

  write(MixerControlType::Volume, 65033);
  volume.masterplustimerTimer();
  volume.masterplustimerTimer();
  EXPECT_EQ(volume.GetMasterVolume(), 65533u);
  EXPECT_EQ(pactlVolumes(), std::vector<std::uint32_t>(2, 65534));

  volume.SetMasterMuteValue(true);
  EXPECT_EQ(pactlMute(), "Mute: yes");
  EXPECT_TRUE(transcript.lines().empty());  // no error box
}

TEST_P(MixerFixture, IdentifiersThatNameNothingGiveTheLineAndControlErrors) {
  std::uint32_t control = 0, value = 0;
  EXPECT_EQ(mixer.lineControl(4711, MixerControlType::Volume, control), kMixerErrInvalLine);
  EXPECT_EQ(mixer.lineControl(0xFFFFFFFFu, MixerControlType::Mute, control), kMixerErrInvalLine);
  EXPECT_EQ(mixer.readControl(4711 * 2, value), kMixerErrInvalControl);
  EXPECT_EQ(mixer.writeControl(4711 * 2 + 1, 1), kMixerErrInvalControl);
  EXPECT_GE(reporter.count("failed"), 1u);
}

TEST_P(MixerFixture, AControlOfASinkThatWentAwayIsNoControlAnyMore) {
  const auto module = pactl({"load-module", "module-null-sink", "sink_name=second"});
  ASSERT_TRUE(module);
  ASSERT_TRUE(pactl({"set-default-sink", "second"}));
  std::uint32_t id = 0, value = 0;
  ASSERT_EQ(control(MixerControlType::Volume, id), 0);
  ASSERT_TRUE(pactl({"unload-module", module->trimmed()}));
  // PulseAudio has removed the sink when the unload returns; PipeWire's
  // pulse server tells of it a moment later, under load up to a second.
  int read = 0;
  for (int i = 0; i < 100 && read == 0; ++i) {
    read = mixer.readControl(id, value);
    if (read == 0) QThread::msleep(20);
  }
  EXPECT_EQ(read, kMixerErrInvalControl);
  EXPECT_EQ(mixer.writeControl(id, 100), kMixerErrInvalControl);
  // The server falls back to the sink that is left; PipeWire's session
  // manager does so a moment later, with no default sink meanwhile.
  int code = -1;
  for (int i = 0; i < 100 && code != 0; ++i) {
    code = control(MixerControlType::Volume, id);
    if (code != 0) {
      EXPECT_EQ(code, kMixerErrInvalLine);
      QThread::msleep(50);
    }
  }
  ASSERT_EQ(code, 0);
  EXPECT_EQ(mixer.readControl(id, value), 0);
}

TEST_P(MixerFixture, AServerThatGoesAwayIsAnErrorAndIsReconnectedWhenBack) {
  write(MixerControlType::Volume, 20000);
  daemon.stop();
  std::uint32_t line = 0;
  EXPECT_EQ(mixer.speakersLine(line), kMmsysErrNoDriver);
  EXPECT_EQ(mixer.open(), kMmsysErrNoDriver);
  EXPECT_EQ(reporter.count("failed"), 1u);

  ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
  bool back = false;
  for (int i = 0; i < 100 && !back; ++i) {
    back = mixer.open() == 0;
    if (!back) QThread::msleep(100);
  }
  ASSERT_TRUE(back);
  write(MixerControlType::Volume, 30000);
  EXPECT_EQ(pactlVolumes(), std::vector<std::uint32_t>(2, 30000));
  EXPECT_EQ(reporter.count("using"), 2u);
  EXPECT_EQ(reporter.count("unavailable"), 0u);
}

TEST_P(MixerFixture, AServerThatHangsCostsACallItsLimitNotTheProgram) {
  write(MixerControlType::Volume, 20000);
  const qint64 pid = daemon.pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
  std::uint32_t line = 0;
  EXPECT_EQ(mixer.speakersLine(line), kMmsysErrNoDriver);  // no answer in time
  ::kill(static_cast<pid_t>(pid), SIGCONT);
  bool back = false;
  for (int i = 0; i < 100 && !back; ++i) {
    back = mixer.speakersLine(line) == 0;
    if (!back) QThread::msleep(100);
  }
  EXPECT_TRUE(back);
}

INSTANTIATE_TEST_SUITE_P(Servers, MixerFixture,
                         ::testing::Values(test::SoundServer::PulseAudio, test::SoundServer::PipeWire),
                         [](const auto& server) {
                           return server.param == test::SoundServer::PulseAudio ? "PulseAudio" : "PipeWire";
                         });

struct NoServer : ::testing::Test {
  test::PulseDaemon daemon;  // never started: its socket is not there
  test::RecordingReporter reporter;
  PulseMixer mixer{reporter};
};

TEST_F(NoServer, EveryCallSaysNoDriverAndTheServiceIsToldMissingOnce) {
  std::uint32_t line = 0, control = 0, value = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(mixer.open(), kMmsysErrNoDriver);
    EXPECT_EQ(mixer.speakersLine(line), kMmsysErrNoDriver);
    EXPECT_EQ(mixer.lineControl(0, MixerControlType::Volume, control), kMmsysErrNoDriver);
    EXPECT_EQ(mixer.readControl(0, value), kMmsysErrNoDriver);
    EXPECT_EQ(mixer.writeControl(0, 1), kMmsysErrNoDriver);
    QThread::msleep(1200);  // past the pause between attempts: the next round connects again
  }
  EXPECT_EQ(reporter.count("unavailable"), 1u);
  ASSERT_FALSE(reporter.reports.empty());
  EXPECT_EQ(reporter.reports[0].service, "Lautst\xE4rke");
}

TEST_F(NoServer, TheCoreShowsTheOpensErrorNumber) {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  MasterVolume volume(mixer, dialogs);
  EXPECT_EQ(errorOf([&] { volume.GetMasterVolume(); }), "GetMasterVolume failure, multimedia system error #6");
  EXPECT_EQ(errorOf([&] { volume.SetMasterVolume(1000); }), "SetMasterVolume failure, multimedia system error #6");
  EXPECT_EQ(errorOf([&] { volume.SetMasterMuteValue(true); }),
            "SetMasterMuteValue failure, multimedia system error #6");
}

struct NoSink : ::testing::Test {
  test::PulseDaemon daemon{{"module-native-protocol-unix"}};
  test::RecordingReporter reporter;
  PulseMixer mixer{reporter};

  void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.log().toStdString(); }
};

TEST_F(NoSink, TheOpenWorksAndTheSpeakersLineIsMissing) {
  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs(transcript, clock);
  MasterVolume volume(mixer, dialogs);
  EXPECT_EQ(mixer.open(), 0);
  std::uint32_t line = 0;
  EXPECT_EQ(mixer.speakersLine(line), kMixerErrInvalLine);
  EXPECT_EQ(volume.GetMasterVolume(), 0u);
  EXPECT_EQ(errorOf([&] { volume.SetMasterVolume(1000); }), "SetMasterVolume failure, multimedia system error #1024");
  EXPECT_EQ(reporter.count("failed"), 1u);  // the same failure again is not logged again
  EXPECT_EQ(reporter.count("unavailable"), 0u);
}

}  // namespace
}  // namespace fw::pulse
