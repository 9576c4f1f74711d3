#pragma once
// The phone's serial port on QSerialPort: 115200 baud, 8N1, no flow
// control, DTR and RTS off. Received bytes reach the core in chunks that
// end at a line end, one chunk at a time (see ReceivePump); a hang-up of the other side closes the port and is
// reported once through onLost.
#include <QSerialPort>
#include <string>

#include "ReceivePump.h"
#include "platform/SerialPort.h"
#include "serial/LineHoldBack.h"

namespace fw::qt {

class QtSerialPort : public SerialPort {
 public:
  static constexpr int kLineTailWaitMs = serial::LineHoldBack::kWaitMs;
  static constexpr int kLineTailLimitMs = serial::LineHoldBack::kLimitMs;
  static constexpr std::size_t kLineTailLimitBytes = serial::LineHoldBack::kLimitBytes;
  // What QSerialPort itself buffers; while a handler shows a box, the data
  // moves on into the bounded ReceiveQueue.
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

  // `bluetoothFolder`: where rfcomm devices appear.
  explicit QtSerialPort(std::string bluetoothFolder = "/dev");
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  std::vector<std::string> availablePorts() override;
  bool deviceExists(const std::string& path) override;
  bool open(const std::string& name, std::string& reason) override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  void write(std::string_view bytes) override;

 private:
  void configure(const std::string& name);
  std::string whyNotOpened(const std::string& name) const;
  void holdLinesOff();
  void errorOccurred(QSerialPort::SerialPortError error);

  std::string bluetoothFolder_;
  // The name the port was opened by, for log lines and the loss reason.
  std::string openName_;
  QSerialPort port_;
  ReceivePump receiving_;
  bool lostReported_ = false;
};

}  // namespace fw::qt
