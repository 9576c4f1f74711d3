#pragma once
// A PulseAudio daemon of the test's own, in a temporary folder: its
// runtime folder and home are there, and this process's environment is
// pointed at it, so that the adapters under test and pactl reach it and no
// other server.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace fw::test {

class PulseDaemon {
 public:
  // The default: one null sink "testsink", which becomes the default sink.
  static QStringList nullSink();

  explicit PulseDaemon(QStringList modules = nullSink());
  ~PulseDaemon();
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;

  // Starts the daemon and waits until pactl gets answers; false (with the
  // daemon's output in log()) when it does not come up in 15 s.
  bool start();
  void stop();
  // Points the environment at a socket that no server listens on.
  void pointAtNothing();
  QString log() const { return log_; }
  qint64 pid() const { return daemon_.processId(); }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QStringList modules_;
  QProcess daemon_;
  QString log_;
};

// Runs a program to its end (at most 15 s) in this environment: its standard
// output, or nothing when it failed.
std::optional<QString> run(const QString& program, const QStringList& args);
std::optional<QString> pactl(const QStringList& args);

}  // namespace fw::test
