#include "PulseDaemon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace fw::test {

QStringList PulseDaemon::nullSink() {
  return {QStringLiteral("module-null-sink sink_name=testsink"), QStringLiteral("module-native-protocol-unix")};
}

PulseDaemon::PulseDaemon(QStringList modules) : modules_(std::move(modules)) {
  const QString run = dir_.filePath(QStringLiteral("run"));
  QDir().mkpath(run + QStringLiteral("/pulse"));
  QDir().mkpath(dir_.filePath(QStringLiteral("home")));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
  qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
  qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(run + QStringLiteral("/pulse")));
  qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + run + QStringLiteral("/pulse/native")));
  daemon_.setProcessChannelMode(QProcess::MergedChannels);
}

PulseDaemon::~PulseDaemon() { stop(); }

bool PulseDaemon::start() {
  QStringList args{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--log-target=stderr")};
  for (const QString& module : modules_) args << QStringLiteral("--load=") + module;
  daemon_.start(QStringLiteral("pulseaudio"), args);
  if (!daemon_.waitForStarted(15000)) {
    log_ = QStringLiteral("pulseaudio does not start: ") + daemon_.errorString();
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 15000) {
    if (pactl({QStringLiteral("info")})) return true;
    if (daemon_.state() == QProcess::NotRunning) break;
    QThread::msleep(50);
  }
  log_ = QString::fromLocal8Bit(daemon_.readAll());
  return false;
}

void PulseDaemon::stop() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.terminate();
  if (!daemon_.waitForFinished(5000)) {
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  log_ += QString::fromLocal8Bit(daemon_.readAll());
}

void PulseDaemon::pointAtNothing() {
  qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + dir_.filePath(QStringLiteral("nobody-here"))));
}

std::optional<QString> run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(15000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

std::optional<QString> pactl(const QStringList& args) { return run(QStringLiteral("pactl"), args); }

}  // namespace fw::test
