#pragma once
// The phone's serial port on Win32: CreateFileW with overlapped I/O at
// 115200 baud, 8N1, no flow control, DTR and RTS off. A thread of its own
// reads (SerialReader); what it read reaches the core on the loop's thread
// in chunks that end at a line end, one chunk at a time (see
// serial/LineHoldBack and serial/ReceiveQueue), as on Linux. A read that
// fails (the device gone) closes the port and is reported once through
// onLost, after whatever had arrived before it.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/SerialPort.h"
#include "serial/LineHoldBack.h"
#include "serial/ReceiveQueue.h"
#include "serial/SteadyClock.h"
#include "windows/LoopTimer.h"
#include "windows/MessageWindow.h"
#include "windows/SerialReader.h"

namespace fw::windows {

class WinSerialPort : public SerialPort {
 public:
  // A write waits no longer than this for the driver: with flow control
  // off a write only waits for a device that no longer takes data.
  static constexpr DWORD kWriteWaitMs = 1000;

  explicit WinSerialPort(MessageWindow& window);
  ~WinSerialPort() override;
  WinSerialPort(const WinSerialPort&) = delete;
  WinSerialPort& operator=(const WinSerialPort&) = delete;

  std::vector<std::string> availablePorts() override;
  bool deviceExists(const std::string& name) override;
  // `name`: "COM4", "\\.\COM12", or another device path.
  bool open(const std::string& name, std::string& reason) override;
  void close() override;
  bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
  void write(std::string_view bytes) override;

 private:
  bool configure(HANDLE port, std::string& reason);
  void holdLinesOff(HANDLE port);
  void received(std::string bytes);
  void gone(DWORD error);
  void restartTailTimer();
  void tailWaitOver();
  void pump();
  void stopReading();
  void warn(const std::string& line) const;

  MessageWindow& window_;
  // The name the port was opened by, for log lines and the loss reason.
  std::string openName_;
  // Shared with the reader, which closes it; kept for writes while open.
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<SerialReader> reader_;
  serial::SteadyClock clock_;
  serial::ReceiveQueue queue_;
  serial::LineHoldBack holdBack_;
  LoopTimer tailTimer_;
  // Goes on with a backlog at a later turn of the loop.
  LoopTimer pumpTimer_;
  bool lostReported_ = false;
};

}  // namespace fw::windows
