#pragma once
// The phone's serial port on QSerialPort: 115200 baud, 8N1, no flow
// control, DTR and RTS off. Received bytes reach the core in chunks that
// end at a line end, one chunk at a time (see ReceivePump); a hang-up of the other side closes the port and is
// reported once through onLost.
//
// openAsync first opens the device with a plain blocking open() on a worker
// thread (an rfcomm device's open waits there for the radio link), then
// QSerialPort opens the device, now ready, on the loop's thread; the
// worker's descriptor is closed only after that, so that the link holds in
// between. A device that does not answer within the time-out is given up.
//
// An open port holds the device's lock (DeviceLock.h): a device that
// another program has locked is busy.
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <string>

#include "DeviceFd.h"
#include "ReceivePump.h"
#include "platform/SerialPort.h"
#include "serial/BackgroundOpen.h"
#include "serial/LineHoldBack.h"
#include "serial/OpenTimeout.h"

namespace fw::qt {

class QtSerialPort : public SerialPort {
 public:
  static constexpr int kLineTailWaitMs = serial::LineHoldBack::kWaitMs;
  static constexpr int kLineTailLimitMs = serial::LineHoldBack::kLimitMs;
  static constexpr std::size_t kLineTailLimitBytes = serial::LineHoldBack::kLimitBytes;
  // What QSerialPort itself buffers; while a handler shows a box, the data
  // moves on into the bounded ReceiveQueue.
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

  // `bluetoothFolder`: where rfcomm devices appear; `openTimeoutMs`: how
  // long openAsync waits for the device.
  explicit QtSerialPort(std::string bluetoothFolder = "/dev", int openTimeoutMs = serial::kOpenTimeoutMs);
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  std::vector<std::string> availablePorts() override;
  bool deviceExists(const std::string& path) override;
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  void write(std::string_view bytes) override;

 private:
  void configure(const std::string& name);
  static std::string whyNotOpened(const QString& systemText, const std::string& name);
  void deviceReady(const std::string& name, const DeviceFd& device);
  void openTimedOut();
  bool held(std::string& reason);
  void holdLinesOff();
  void errorOccurred(QSerialPort::SerialPortError error);

  std::string bluetoothFolder_;
  // The name the port was opened by, for log lines and the loss reason.
  std::string openName_;
  QSerialPort port_;
  ReceivePump receiving_;
  bool lostReported_ = false;
  // Where the worker's result is posted to; it lives on the loop's thread.
  QObject openContext_;
  serial::BackgroundOpen<DeviceFd> opener_;
  QTimer openTimer_;
  int openTimeoutMs_;
  // The caller's `done` while an open waits.
  OpenDone openDone_;
};

}  // namespace fw::qt
