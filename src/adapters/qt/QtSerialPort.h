#pragma once
// The phone's serial port on QSerialPort: 115200 baud, 8N1, no flow
// control, DTR and RTS off. Received bytes reach the core in chunks that
// end at a line end, one chunk at a time (see ReceiveQueue); a hang-up of
// the other side closes the port and is reported once through onLost.
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>
#include <string>

#include "ReceiveQueue.h"
#include "platform/SerialPort.h"

namespace fw::qt {

class QtSerialPort : public SerialPort {
 public:
  // How long the bytes of an unfinished line wait for more, counted anew
  // from each arrival. A +CKEV line takes about 1 ms on the wire, but the
  // OS hands it over in pieces cut by USB latency timers (16 ms on common
  // adapters) and Bluetooth packets; a press and its release are never that
  // close together, so the wait costs nothing noticeable and keeps a
  // release from being cut off its key.
  static constexpr int kLineTailWaitMs = 30;
  // However its bytes trickle in, an unfinished line is held back no longer
  // than this from its first byte, and no longer than this many bytes.
  static constexpr int kLineTailLimitMs = 500;
  static constexpr std::size_t kLineTailLimitBytes = 512;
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
  void pump();
  // False when `data` is empty.
  bool absorb(const QByteArray& data);
  void holdTail();
  void cutTail();
  void takeTail();
  void tailWaitOver();
  void errorOccurred(QSerialPort::SerialPortError error);
  void resetReceiving();

  std::string bluetoothFolder_;
  // The name the port was opened by, for log lines and the loss reason.
  std::string openName_;
  QSerialPort port_;
  QTimer tailTimer_;
  // Moves data on from QSerialPort while a handler runs a nested loop.
  QTimer drainTimer_;
  // Goes on with a backlog at the next turn of the event loop.
  QTimer pumpTimer_;
  // Received bytes after the last line end, waiting for the rest.
  std::string tail_;
  QElapsedTimer tailAge_;
  ReceiveQueue queue_;
  bool lostReported_ = false;
};

}  // namespace fw::qt
