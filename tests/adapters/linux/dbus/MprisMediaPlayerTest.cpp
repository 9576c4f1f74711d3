// The media player commands against mpv with its MPRIS plugin, and a
// python3-dbusmock player beside it, on a private session bus that each
// test starts. What the players did is read back with playerctl.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "DbusMock.h"
#include "linux/dbus/MprisMediaPlayer.h"
#include "EventLoop.h"
#include "RecordingReporter.h"
#include "TestBus.h"
#include "actions/WinampControl.h"

namespace fw::test {
namespace {

using dbus::MprisMediaPlayer;

const QString kMpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
const QString kMock = QStringLiteral("org.mpris.MediaPlayer2.mockplayer");
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

class MprisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    bus.exportToProcess();
  }

  void makeTitles() {
    for (const char* title : {"a.wav", "b.wav", "c.wav"}) {
      runTool(QStringLiteral("sox"),
              {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
               QStringLiteral("2"), QString::fromLatin1(title), QStringLiteral("synth"), QStringLiteral("5"),
               QStringLiteral("sine"), QStringLiteral("440")},
              bus.environment(), bus.folder());
      ASSERT_TRUE(QFile::exists(bus.folder() + QLatin1Char('/') + QLatin1String(title))) << "sox made no " << title;
    }
  }

  // mpv, paused on the first of three titles.
  void startMpv() {
    makeTitles();
    bus.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--idle=yes"), QStringLiteral("--no-video"),
               QStringLiteral("--ao=null"), QStringLiteral("--no-terminal"),
               QStringLiteral("--script=/usr/lib/mpv-mpris/mpris.so"),
               QStringLiteral("--pause"), QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav")});
    ASSERT_TRUE(pollUntil([&] { return playerctl({QStringLiteral("-l")}).split(QLatin1Char('\n')).contains(QStringLiteral("mpv")); }))
        << "playerctl -l never listed mpv";
    ASSERT_TRUE(pollUntil([&] { return url().endsWith(QStringLiteral("/a.wav")); })) << "mpv did not load a.wav";
  }

  // A second player that records the calls it gets.
  void startMock(const char* status) {
    mock = std::make_unique<DbusMock>(bus, QStringList{QStringLiteral("--session"), kMock, kPlayerPath, kPlayerInterface},
                                      kMock, kPlayerPath);
    ASSERT_TRUE(mock->ready()) << "dbusmock's player did not appear on the bus";
    for (const char* method : {"Play", "Pause", "PlayPause", "Stop", "Next", "Previous"})
      ASSERT_TRUE(mock->addMethod(kPlayerInterface, QString::fromLatin1(method), QString()));
    ASSERT_TRUE(mock->addProperty(kPlayerInterface, QStringLiteral("PlaybackStatus"), QString::fromLatin1(status)));
    ASSERT_TRUE(mock->addProperty(kPlayerInterface, QStringLiteral("Volume"), 0.5));
  }

  QString playerctl(const QStringList& arguments) {
    return runTool(QStringLiteral("playerctl"), arguments, bus.environment());
  }
  QString mpv(const QStringList& arguments) { return playerctl(QStringList{QStringLiteral("-p"), QStringLiteral("mpv")} << arguments); }
  QString status() { return mpv({QStringLiteral("status")}); }
  QString url() { return mpv({QStringLiteral("metadata"), QStringLiteral("xesam:url")}); }
  double volume() { return mpv({QStringLiteral("volume")}).toDouble(); }

  bool reported(const char* kind, const std::string& text) {
    for (const Report& r : reporter.of(kind))
      if (r.text.find(text) != std::string::npos) return true;
    return false;
  }

  TestBus bus;
  std::unique_ptr<DbusMock> mock;
  RecordingReporter reporter;
};

TEST_F(MprisTest, PlayerOnTheBusExistsAndIsNamedInTheLog) {
  startMpv();
  MprisMediaPlayer player(reporter);
  EXPECT_TRUE(player.exists());
  EXPECT_TRUE(player.exists());
  ASSERT_EQ(reporter.of("using").size(), 1u);
  EXPECT_EQ(reporter.of("using").front().text, "MPRIS " + kMpv.toStdString());
  EXPECT_TRUE(reporter.of("failed").empty());
}

struct Step {
  int id;
  const char* expected;
};

TEST_F(MprisTest, PlayPauseAndStopChangeThePlaybackStatus) {
  startMpv();
  MprisMediaPlayer player(reporter);
  WinampControl control(player);
  const Step steps[] = {{kWinampPlay, "Playing"},  {kWinampPause, "Paused"}, {kWinampPause, "Playing"},
                        {kWinampStop, "Stopped"}, {kWinampPause, "Stopped"}};
  for (const Step& step : steps) {
    control.command(step.id);
    // The player takes a command a moment after it was sent.
    EXPECT_TRUE(pollUntil([&] { return status() == QString::fromLatin1(step.expected); }))
        << "after " << step.id << ": " << status().toStdString();
  }
  EXPECT_TRUE(reporter.of("failed").empty());
}

TEST_F(MprisTest, NextAndPreviousMoveThroughThePlaylist) {
  startMpv();
  MprisMediaPlayer player(reporter);
  WinampControl control(player);
  const Step steps[] = {{kWinampNext, "/b.wav"}, {kWinampNext, "/c.wav"}, {kWinampPrevious, "/b.wav"},
                        {kWinampPrevious, "/a.wav"}};
  for (const Step& step : steps) {
    control.command(step.id);
    EXPECT_TRUE(pollUntil([&] { return url().endsWith(QString::fromLatin1(step.expected)); }))
        << "after " << step.id << ": " << url().toStdString();
  }
  EXPECT_TRUE(reporter.of("failed").empty());
}

TEST_F(MprisTest, VolumeStepsByFivePercentAndStopsAtTheEnds) {
  startMpv();
  MprisMediaPlayer player(reporter);
  WinampControl control(player);
  struct VolumeStep {
    const char* start;
    int id;
    double expected;
  };
  const VolumeStep steps[] = {{"0.5", kWinampVolumeUp, 0.55},   {"0.5", kWinampVolumeDown, 0.45},
                              {"0.98", kWinampVolumeUp, 1.0},   {"1.0", kWinampVolumeUp, 1.0},
                              {"0.03", kWinampVolumeDown, 0.0}, {"0.0", kWinampVolumeDown, 0.0}};
  for (const VolumeStep& step : steps) {
    mpv({QStringLiteral("volume"), QString::fromLatin1(step.start)});
    ASSERT_NEAR(volume(), QString::fromLatin1(step.start).toDouble(), 1e-3) << "playerctl could not set " << step.start;
    control.command(step.id);
    EXPECT_NEAR(volume(), step.expected, 1e-3) << "from " << step.start << " by " << step.id;
  }
  EXPECT_TRUE(reporter.of("failed").empty());
}

TEST_F(MprisTest, WithoutPlayerThereIsNoWindowAndCommandsDoNothing) {
  MprisMediaPlayer player(reporter);
  EXPECT_FALSE(player.exists());
  player.sendCommand(kWinampPlay);
  player.sendCommand(kWinampVolumeUp);
  EXPECT_TRUE(reporter.reports.empty());
  // A player that comes later is found.
  startMpv();
  EXPECT_TRUE(player.exists());
}

TEST_F(MprisTest, WithoutSessionBusTheServiceIsToldUnavailableOnce) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", deadBusAddress().toUtf8());
  MprisMediaPlayer player(reporter);
  EXPECT_FALSE(player.exists());
  player.sendCommand(kWinampNext);
  EXPECT_FALSE(player.exists());
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports.front().kind, "unavailable");
  EXPECT_EQ(reporter.reports.front().service, MprisMediaPlayer::kService);
  EXPECT_NE(reporter.reports.front().text.find("fernwink-no-bus"), std::string::npos) << reporter.reports.front().text;
}

TEST_F(MprisTest, StuckPlayerCostsATimeoutAndALogLine) {
  startMock("Playing");
  ASSERT_TRUE(mock->addMethod(kPlayerInterface, QStringLiteral("Next"), QString(),
                              QStringLiteral("import time; time.sleep(3)")));
  MprisMediaPlayer player(reporter);
  WinampControl control(player);
  control.command(kWinampNext);
  EXPECT_TRUE(reported("failed", "org.freedesktop.DBus.Error.NoReply")) << (reporter.reports.empty() ? "" : reporter.reports.back().text);
}

// Two players: mpv and the stand-in, which comes first in name order.
struct ChoiceCase {
  const char* setting;
  const char* mockStatus;
  bool mpvPlaying;
  bool mockChosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << "setting '" << c.setting << "', stand-in " << c.mockStatus << ", mpv " << (c.mpvPlaying ? "Playing" : "Paused");
}

class MprisChoiceTest : public MprisTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MprisChoiceTest, CommandsGoToTheNamedElseThePlayingElseTheFirstPlayer) {
  const ChoiceCase c = GetParam();
  startMpv();
  startMock(c.mockStatus);
  if (c.mpvPlaying) {
    mpv({QStringLiteral("play")});
    ASSERT_TRUE(pollUntil([&] { return status() == QLatin1String("Playing"); }));
  }
  MprisMediaPlayer player(reporter, c.setting);
  WinampControl control(player);
  control.command(kWinampNext);

  EXPECT_EQ(mock->calledMethods().contains(QStringLiteral("Next")), c.mockChosen);
  EXPECT_EQ(url().endsWith(QStringLiteral("/b.wav")), !c.mockChosen) << url().toStdString();
  ASSERT_FALSE(reporter.of("using").empty());
  EXPECT_EQ(reporter.of("using").back().text, "MPRIS " + (c.mockChosen ? kMock : kMpv).toStdString());
  EXPECT_TRUE(reporter.of("failed").empty());
}

INSTANTIATE_TEST_SUITE_P(Players, MprisChoiceTest,
                         ::testing::Values(ChoiceCase{"mockplayer", "Paused", true, true},
                                           ChoiceCase{"mpv", "Playing", false, false},
                                           ChoiceCase{"", "Playing", false, true},
                                           ChoiceCase{"", "Paused", true, false},
                                           ChoiceCase{"vlc", "Paused", true, false},
                                           ChoiceCase{"", "Paused", false, true}));

}  // namespace
}  // namespace fw::test
