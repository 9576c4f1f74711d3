#pragma once
// Listens to what the test sink plays, through its monitor source, while the
// Qt event loop goes on running (the media player needs it).
#include <QProcess>
#include <cstdint>

namespace fw::test {

class SinkMonitor {
 public:
  // Samples louder than this count as sound; silence is all zeros.
  static constexpr int kAudible = 1000;

  SinkMonitor();
  ~SinkMonitor();
  SinkMonitor(const SinkMonitor&) = delete;
  SinkMonitor& operator=(const SinkMonitor&) = delete;

  // True once the recorder delivers samples, within 10 s.
  bool listening();
  // True as soon as an audible sample arrives, false when none does in `ms`.
  bool hearsSoundWithin(int ms);
  // The loudest sample of the next `ms` milliseconds.
  int loudestDuring(int ms);

 private:
  // Reads what has come; the loudest sample in it, -1 when nothing came.
  int take(int waitMs);

  // Silence played with a short latency: the sink then renders in small
  // blocks, and a sound shorter than its default latency (the 60 ms of
  // dialog-information) is not lost to the rewind that a new stream causes.
  QProcess pacer_;
  QProcess recorder_;
  QByteArray rest_;
};

}  // namespace fw::test
