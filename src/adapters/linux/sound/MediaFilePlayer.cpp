#include "linux/sound/MediaFilePlayer.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "platform/ServiceReporter.h"
#include "text/OutsideText.h"
#include "text/SystemMessage.h"

namespace fw::sound {

namespace {
constexpr const char* kService = "Sounddateien";

bool settled(QMediaPlayer::MediaStatus status) {
  return status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia;
}
}  // namespace

MediaFilePlayer::MediaFilePlayer(ServiceReporter& reporter, std::chrono::milliseconds openLimit)
    : reporter_(reporter), openLimit_(openLimit) {
  reporter_.using_(kService, "QtMultimedia");
}

MediaFilePlayer::~MediaFilePlayer() = default;

bool MediaFilePlayer::open(const QString& path) {
  // A dispatcher run started from a timer during the nested wait could
  // come back here; the open under way is left to finish.
  if (opening_) {
    tell(path, QStringLiteral("eine andere Datei wird noch geladen"));
    return false;
  }
  close();
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) {
    tell(path, QStringLiteral("nicht vorhanden oder nicht lesbar"));
    return false;
  }
  makePlayer();
  player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  return waitUntilLoaded();
}

void MediaFilePlayer::makePlayer() {
  player_ = std::make_unique<QMediaPlayer>();
  player_->setAudioOutput(&output_);
  // Errors while a file plays come after open() has returned: the log has them.
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                   [this](QMediaPlayer::Error, const QString& text) {
                     if (!opening_) tell(player_->source().toLocalFile(), QStringLiteral("nicht abspielbar"), text);
                   });
}

bool MediaFilePlayer::waitUntilLoaded() {
  opening_ = true;
  if (!settled(player_->mediaStatus()) && player_->error() == QMediaPlayer::NoError) {
    QEventLoop loop;
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
      if (settled(status)) loop.quit();
    });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(openLimit_, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  opening_ = false;
  if (loaded()) return true;
  const QString file = player_->source().toLocalFile();
  if (player_->error() != QMediaPlayer::NoError)
    tell(file, QStringLiteral("nicht abspielbar"), player_->errorString());
  else
    tell(file, settled(player_->mediaStatus()) ? QStringLiteral("kein abspielbarer Ton")
                                               : QStringLiteral("keine Antwort des Players"));
  close();
  return false;
}

bool MediaFilePlayer::loaded() const {
  const auto status = player_->mediaStatus();
  return player_->error() == QMediaPlayer::NoError &&
         (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
          status == QMediaPlayer::BufferedMedia);
}

void MediaFilePlayer::play() {
  if (stoppedWhileOpening_) {
    stoppedWhileOpening_ = false;
    return;
  }
  if (!player_) return;
  player_->setPosition(0);
  player_->play();
}

void MediaFilePlayer::stop() {
  if (opening_) stoppedWhileOpening_ = true;
  if (player_) player_->stop();
}

QMediaPlayer::PlaybackState MediaFilePlayer::state() const {
  return player_ ? player_->playbackState() : QMediaPlayer::StoppedState;
}

void MediaFilePlayer::close() {
  stoppedWhileOpening_ = false;
  if (!player_) return;
  player_->stop();
  player_.reset();
}

// File names are told as the file system spells them.
void MediaFilePlayer::tell(const QString& file, const QString& failure, const QString& system) {
  const std::string what = QFile::encodeName(file).toStdString() + ": " + failure.toStdString();
  reporter_.failed(kService, system.isEmpty() ? withOutsideText("", what, "")
                                              : outsideWithSystemMessage(what, system.toStdString()));
}

}  // namespace fw::sound
