// Sound files through the Sound port on QtMultimedia, heard on the null sink
// of the test's own sound server.
#include "linux/sound/DesktopSound.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include "PulseDaemon.h"
#include "RecordingReporter.h"
#include "SinkMonitor.h"

namespace fw::sound {
namespace {

struct SoundFixture : ::testing::Test {
  test::PulseDaemon daemon;
  test::RecordingReporter reporter;
  std::unique_ptr<DesktopSound> sound;
  std::unique_ptr<test::SinkMonitor> monitor;

  void SetUp() override {
    ASSERT_TRUE(daemon.start()) << daemon.log().toStdString();
    sound = std::make_unique<DesktopSound>(reporter);
    monitor = std::make_unique<test::SinkMonitor>();
    ASSERT_TRUE(monitor->listening());
  }
  // A sine tone made by sox, `seconds` long.
  std::string tone(const char* name, int seconds) {
    const QString path = daemon.folder() + "/" + name;
    EXPECT_TRUE(test::run("sox", {"-n", "-r", "44100", "-c", "2", path, "synth", QString::number(seconds), "sine",
                                  "440"}));
    return QFile::encodeName(path).toStdString();
  }
  // One second of a tone, encoded by GStreamer's own encoders.
  std::string encoded(const char* name, const QStringList& encoder) {
    const QString path = daemon.folder() + "/" + name;
    EXPECT_TRUE(test::run("gst-launch-1.0", QStringList{"-q", "audiotestsrc", "num-buffers=44", "!", "audioconvert",
                                                        "!"} + encoder +
                                                QStringList{"!", "filesink", "location=" + path}));
    return QFile::encodeName(path).toStdString();
  }
  std::string textFile(const char* name) {
    const QString path = daemon.folder() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is no sound at all, only some words in a file.\n");
    return QFile::encodeName(path).toStdString();
  }
  // After stop() the sink needs a moment to play out what it has buffered.
  bool silentAfterAMoment() {
    monitor->loudestDuring(500);
    return monitor->loudestDuring(700) < test::SinkMonitor::kAudible;
  }
};

// The kinds of file the event editor offers.
TEST_F(SoundFixture, WavMp3AndWmaFilesOpenAndAreHeard) {
  const std::string files[] = {
      tone("t.wav", 1),
      encoded("t.mp3", {"lamemp3enc"}),
      encoded("t.wma", {"avenc_wmav2", "!", "avmux_asf"}),
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(sound->open(file));
    ASSERT_LT(monitor->loudestDuring(300), test::SinkMonitor::kAudible);  // opening plays nothing
    sound->play();
    EXPECT_TRUE(monitor->hearsSoundWithin(10000));
    sound->stop();
    ASSERT_TRUE(silentAfterAMoment());
  }
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST_F(SoundFixture, StopEndsTheSoundAndPlayStartsItAgain) {
  ASSERT_TRUE(sound->open(tone("long.wav", 20)));
  sound->play();
  ASSERT_TRUE(monitor->hearsSoundWithin(10000));
  sound->stop();
  EXPECT_TRUE(silentAfterAMoment());
  EXPECT_EQ(sound->files().state(), QMediaPlayer::StoppedState);
  sound->play();
  EXPECT_TRUE(monitor->hearsSoundWithin(10000));
}

TEST_F(SoundFixture, OpeningAnotherFileClosesTheOneStillPlaying) {
  ASSERT_TRUE(sound->open(tone("first.wav", 20)));
  sound->play();
  ASSERT_TRUE(monitor->hearsSoundWithin(10000));
  EXPECT_FALSE(sound->open(daemon.folder().toStdString() + "/missing.wav"));
  EXPECT_TRUE(silentAfterAMoment());
  sound->play();  // nothing is open any more
  EXPECT_TRUE(silentAfterAMoment());
}

TEST_F(SoundFixture, FilesThePlayerCannotHaveAreRefused) {
  const std::string cases[] = {
      daemon.folder().toStdString() + "/missing.wav",
      daemon.folder().toStdString(),  // a folder
      textFile("words.txt"),
      textFile("words-named.wav"),
  };
  for (const std::string& file : cases) {
    SCOPED_TRACE(file);
    const auto before = reporter.count("failed");
    EXPECT_FALSE(sound->open(file));
    EXPECT_EQ(reporter.count("failed"), before + 1);  // told in the log, with the reason
  }
  EXPECT_TRUE(sound->open(tone("after.wav", 1)));  // a good file still opens afterwards
}

TEST_F(SoundFixture, AStopWhileTheFileIsStillOpeningKeepsItFromPlaying) {
  const std::string file = tone("late.wav", 5);
  bool stopped = false;
  QTimer::singleShot(0, [&] {
    sound->stop();
    stopped = true;
  });
  ASSERT_TRUE(sound->open(file));
  ASSERT_TRUE(stopped);  // it came while open() waited for the player
  sound->play();
  EXPECT_TRUE(silentAfterAMoment());
  sound->play();  // a later play is not held back
  EXPECT_TRUE(monitor->hearsSoundWithin(10000));
}

}  // namespace
}  // namespace fw::sound
