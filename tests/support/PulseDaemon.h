#pragma once
// A sound server of the test's own, in a temporary folder: its runtime
// folder and home are there, and this process's environment is pointed at
// it, so that the adapters under test and pactl reach it and no other
// server. Either PulseAudio, or PipeWire with its session manager and its
// pulse server.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace fw::test {

enum class SoundServer { PulseAudio, PipeWire };

class PulseDaemon {
 public:
  // The default: one null sink "testsink", which becomes the default sink.
  static QStringList nullSink();

  explicit PulseDaemon(QStringList modules = nullSink(), SoundServer server = SoundServer::PulseAudio);
  ~PulseDaemon();
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;

  // Starts the server and waits until pactl gets answers and the modules
  // are there; false (with the server's output in log()) when it does not
  // come up in 15 s.
  bool start();
  void stop();
  QString log() const { return log_; }
  // The process that serves the pulse protocol.
  qint64 pid() const;
  QString folder() const { return dir_.path(); }

 private:
  bool launch(const QString& program, const QStringList& args);
  bool appears(const QString& file);
  bool answers();
  bool loadModules();

  QTemporaryDir dir_;
  QStringList modules_;
  SoundServer server_;
  std::vector<std::unique_ptr<QProcess>> processes_;
  QString log_;
};

// Runs a program to its end (at most 15 s) in this environment: its standard
// output, or nothing when it failed.
std::optional<QString> run(const QString& program, const QStringList& args);
std::optional<QString> pactl(const QStringList& args);

}  // namespace fw::test
