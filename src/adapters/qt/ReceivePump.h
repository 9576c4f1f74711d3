#pragma once
// What a Qt port adapter does with the bytes its device hands over: lines
// go on to the core one chunk at a time (serial/LineHoldBack and
// serial/ReceiveQueue), an unfinished line waits for its rest on a timer,
// and data that arrives while a handler of the core runs a nested event
// loop is fetched at every turn. The adapter owns the device; the pump
// asks it for what has come (`read`, never waiting) and whether more is
// waiting (`pending`).
#include <QByteArray>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/SerialPort.h"
#include "serial/LineHoldBack.h"
#include "serial/ReceiveQueue.h"
#include "serial/SteadyClock.h"
#include "serial/WarningBurst.h"

namespace fw::qt {

class ReceivePump {
 public:
  using Read = std::function<QByteArray()>;
  using Pending = std::function<bool()>;

  ReceivePump(SerialPort& port, Read read, Pending pending);
  ~ReceivePump();
  ReceivePump(const ReceivePump&) = delete;
  ReceivePump& operator=(const ReceivePump&) = delete;

  // The device opened under `name`, for log lines.
  void started(std::string name);
  const std::string& name() const { return name_; }
  // The device has data: it goes on to the core.
  void pump();
  // The device is gone: what had arrived (`last`, read before it was
  // closed) goes on, then the loss.
  void lost(const std::string& cause, const QByteArray& last = {});
  // Closed on purpose: nothing held or queued goes on.
  void reset();

 private:
  bool absorb(const QByteArray& data);
  void restartTailTimer();
  void tailWaitOver();
  void cutWarning(std::string_view line);
  void countDue();

  Read read_;
  Pending pending_;
  std::string name_;
  QTimer tailTimer_;
  // Moves data on from the device while a handler runs a nested loop.
  QTimer drainTimer_;
  // Goes on with a backlog at the next turn of the event loop.
  QTimer pumpTimer_;
  serial::SteadyClock clock_;
  serial::ReceiveQueue queue_;
  // A noisy line is cut many times a second: told once per burst.
  serial::WarningBurst cutWarnings_;
  QTimer countTimer_;
  serial::LineHoldBack holdBack_;
};

}  // namespace fw::qt
