#include "PulseDaemon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace fw::test {

namespace {
constexpr int kStartLimitMs = 15000;
}  // namespace

QStringList PulseDaemon::nullSink() {
  return {QStringLiteral("module-null-sink sink_name=testsink"), QStringLiteral("module-native-protocol-unix")};
}

PulseDaemon::PulseDaemon(QStringList modules, SoundServer server) : modules_(std::move(modules)), server_(server) {
  const QString run = dir_.filePath(QStringLiteral("run"));
  QDir().mkpath(run + QStringLiteral("/pulse"));
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QDir().mkpath(dir_.filePath(QStringLiteral("home")));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
  qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
  qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(run + QStringLiteral("/pulse")));
  qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + run + QStringLiteral("/pulse/native")));
}

PulseDaemon::~PulseDaemon() { stop(); }

bool PulseDaemon::start() {
  if (server_ == SoundServer::PulseAudio) {
    QStringList args{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--log-target=stderr")};
    for (const QString& module : modules_) args << QStringLiteral("--load=") + module;
    if (!launch(QStringLiteral("pulseaudio"), args)) return false;
  } else if (!launch(QStringLiteral("pipewire"), {}) || !appears(QStringLiteral("run/pipewire-0")) ||
             !launch(QStringLiteral("wireplumber"), {}) || !launch(QStringLiteral("pipewire-pulse"), {})) {
    return false;
  }
  if (answers() && (server_ == SoundServer::PulseAudio || loadModules())) return true;
  for (const auto& process : processes_) log_ += QString::fromLocal8Bit(process->readAll());
  return false;
}

bool PulseDaemon::launch(const QString& program, const QStringList& args) {
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->start(program, args);
  const bool started = process->waitForStarted(kStartLimitMs);
  if (!started) log_ += program + QStringLiteral(" does not start: ") + process->errorString() + '\n';
  processes_.push_back(std::move(process));
  return started;
}

// The session manager and the pulse server need PipeWire's socket.
bool PulseDaemon::appears(const QString& file) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartLimitMs) {
    if (QFile::exists(dir_.filePath(file))) return true;
    QThread::msleep(20);
  }
  log_ += file + QStringLiteral(" did not appear\n");
  return false;
}

bool PulseDaemon::answers() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartLimitMs) {
    if (pactl({QStringLiteral("info")})) return true;
    for (const auto& process : processes_)
      if (process->state() == QProcess::NotRunning) return false;
    QThread::msleep(50);
  }
  return false;
}

// The pulse server of PipeWire takes its modules from pactl; a sink loaded
// so becomes the default only once the session manager has seen it.
bool PulseDaemon::loadModules() {
  for (const QString& module : modules_) {
    if (module == QStringLiteral("module-native-protocol-unix")) continue;
    if (!pactl(QStringList{QStringLiteral("load-module")} + module.split(' '))) return false;
  }
  if (!modules_.join(' ').contains(QStringLiteral("sink_name=testsink"))) return true;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartLimitMs) {
    pactl({QStringLiteral("set-default-sink"), QStringLiteral("testsink")});
    const auto sink = pactl({QStringLiteral("get-default-sink")});
    if (sink && sink->trimmed() == QStringLiteral("testsink")) return true;
    QThread::msleep(50);
  }
  log_ += QStringLiteral("testsink did not become the default sink\n");
  return false;
}

void PulseDaemon::stop() {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
    QProcess& process = **it;
    if (process.state() == QProcess::NotRunning) continue;
    process.terminate();
    if (!process.waitForFinished(5000)) {
      process.kill();
      process.waitForFinished(5000);
    }
    log_ += QString::fromLocal8Bit(process.readAll());
  }
  processes_.clear();
}

qint64 PulseDaemon::pid() const { return processes_.empty() ? 0 : processes_.back()->processId(); }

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
