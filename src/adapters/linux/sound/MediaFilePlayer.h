#pragma once
// Sound files on QtMultimedia (GStreamer underneath: wav and mp3 through
// the good plugins, wma through the ugly ones and libav).
//
// QMediaPlayer learns asynchronously whether it can play a file, but the
// caller needs the answer from open(). So open() checks that the file is
// there and readable, sets it as the source and runs a nested event loop
// until the player says LoadedMedia or InvalidMedia, for at most the
// open limit. Timers may fire meanwhile: a stop() that arrives while a file
// is being opened keeps the next play() from starting it, as that sound's
// stop time is already past.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QString>
#include <chrono>
#include <memory>

namespace fw {
class ServiceReporter;
}

namespace fw::sound {

class MediaFilePlayer {
 public:
  static constexpr std::chrono::milliseconds kDefaultOpenLimit{3000};

  explicit MediaFilePlayer(ServiceReporter& reporter, std::chrono::milliseconds openLimit = kDefaultOpenLimit);
  ~MediaFilePlayer();

  // Closes the file still open first; false when the new one is missing
  // or cannot be played.
  bool open(const QString& path);
  void play();
  void stop();

  QMediaPlayer::PlaybackState state() const;

 private:
  void makePlayer();
  bool waitUntilLoaded();
  bool loaded() const;
  void close();
  // `failure` in German (ASCII); `system` the media backend's own words.
  void tell(const QString& file, const QString& failure, const QString& system = {});

  ServiceReporter& reporter_;
  const std::chrono::milliseconds openLimit_;
  QAudioOutput output_;
  // One player per file: QMediaPlayer keeps the error of a file it could
  // not load through the next setSource(), which would refuse a good file.
  std::unique_ptr<QMediaPlayer> player_;
  bool opening_ = false;
  bool stoppedWhileOpening_ = false;
};

}  // namespace fw::sound
