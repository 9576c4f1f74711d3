#include "SinkMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fw::test {

SinkMonitor::SinkMonitor() {
  pacer_.setStandardInputFile(QStringLiteral("/dev/zero"));
  pacer_.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                         QStringLiteral("--device=testsink"), QStringLiteral("--latency-msec=10")});
  recorder_.start(QStringLiteral("parec"),
                  {QStringLiteral("-d"), QStringLiteral("testsink.monitor"), QStringLiteral("--raw"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"), QStringLiteral("--rate=8000"),
                   QStringLiteral("--latency-msec=20")});
}

SinkMonitor::~SinkMonitor() {
  for (QProcess* process : {&recorder_, &pacer_}) {
    process->kill();
    process->waitForFinished(5000);
  }
}

int SinkMonitor::take(int waitMs) {
  QCoreApplication::processEvents();
  recorder_.waitForReadyRead(waitMs);
  rest_ += recorder_.readAllStandardOutput();
  if (rest_.size() < 2) return -1;
  int loudest = 0;
  const qsizetype whole = rest_.size() / 2 * 2;
  for (qsizetype i = 0; i < whole; i += 2) {
    std::int16_t sample;
    std::memcpy(&sample, rest_.constData() + i, sizeof sample);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  rest_.remove(0, whole);
  return loudest;
}

bool SinkMonitor::listening() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000) {
    if (take(50) >= 0) return true;
    if (recorder_.state() == QProcess::NotRunning) return false;
  }
  return false;
}

bool SinkMonitor::hearsSoundWithin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    if (take(20) > kAudible) return true;
  return false;
}

int SinkMonitor::loudestDuring(int ms) {
  QElapsedTimer clock;
  clock.start();
  int loudest = 0;
  while (clock.elapsed() < ms) loudest = std::max(loudest, take(20));
  return loudest;
}

}  // namespace fw::test
