#pragma once
// The phone's serial port on Win32: CreateFileW with overlapped I/O at
// 115200 baud, 8N1, no flow control, DTR and RTS off. A thread of its own
// reads (SerialReader); what it read reaches the core on the loop's thread
// in chunks that end at a line end, one chunk at a time (see
// serial/LineHoldBack and serial/ReceiveQueue), as on Linux. While the
// queue has no room for the reader's next news, that news waits and the
// reader stops reading: the driver's buffer holds the rest (a
// pseudo-terminal under wine holds back its writer), and the reader goes
// on once the core has worked the queue down. Meanwhile an unfinished line
// waits for its rest, and the end of the device is seen when the reading
// goes on. A read that
// fails (the device gone) closes the port and is reported once through
// onLost, after whatever had arrived before it.
//
// openAsync runs CreateFileW on a worker thread (a Bluetooth COM port's
// open waits there for the radio link) and sets the handle up on the
// loop's thread, where the worker's result comes as posted work of the
// message window. A port that does not answer within the time-out is
// given up. Free of windows.h, whose
// macros bear the names of the core's virtual keys, so that it goes beside
// the core.
#include <functional>
#include <memory>
#include <string>

#include "platform/SerialPort.h"
#include "serial/BackgroundOpen.h"
#include "serial/BluetoothComPort.h"
#include "serial/LineHoldBack.h"
#include "serial/OpenTimeout.h"
#include "serial/ReceiveQueue.h"
#include "serial/SteadyClock.h"
#include "serial/WarningBurst.h"
#include "windows/OwnedHandle.h"

namespace fw::windows {

class LoopTimer;
class MessageWindow;
class SerialReader;

class WinSerialPort : public SerialPort {
 public:
  // A write waits no longer than this for the driver: with flow control
  // off a write only waits for a device that no longer takes data.
  static constexpr unsigned long kWriteWaitMs = 1000;

  // Opens the port's handle as CreateFileW does, on the worker thread for
  // openAsync: the handle, or nullptr with the system's error in `error`.
  using OpenHandle = std::function<void*(const std::string& name, unsigned long& error)>;
  static void* createFile(const std::string& name, unsigned long& error);

  // `phoneNames`: where a Bluetooth port's phone is named; the system's
  // Bluetooth stack when not given.
  explicit WinSerialPort(MessageWindow& window, std::unique_ptr<serial::PhoneNames> phoneNames = nullptr);
  // `openHandle`: a test's stand-in takes its time; `openTimeoutMs`: how
  // long openAsync waits for the port.
  WinSerialPort(MessageWindow& window, OpenHandle openHandle, int openTimeoutMs = serial::kOpenTimeoutMs,
                std::unique_ptr<serial::PhoneNames> phoneNames = nullptr);
  ~WinSerialPort() override;
  WinSerialPort(const WinSerialPort&) = delete;
  WinSerialPort& operator=(const WinSerialPort&) = delete;

  std::vector<std::string> availablePorts() override;
  bool deviceExists(const std::string& name) override;
  // "COM5 (Nokia 6230i)" for the outgoing Bluetooth port of a paired phone
  // the system has a name for; the name alone for every other port.
  std::string displayName(const std::string& name) override;
  // `name`: "COM4", "\\.\COM12", or another device path.
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override;
  bool isOpen() const override { return handle_ != nullptr; }
  void write(std::string_view bytes) override;

 private:
  bool take(void* port, const std::string& name, std::string& reason);
  void handleReady(const std::string& name, OwnedHandle opened);
  void openTimedOut();
  bool configure(void* port, std::string& reason);
  void holdLinesOff(void* port);
  void newsCame();
  void takeNews();
  bool roomForNews() const;
  void nextTurn();
  void gone(unsigned long error);
  void restartTailTimer();
  void tailWaitOver();
  void pump();
  void stopReading();
  void warn(const std::string& line) const;
  void cutWarning(std::string_view line);
  void countDue();

  MessageWindow& window_;
  std::unique_ptr<serial::PhoneNames> phoneNames_;
  // The reader's message that it has news.
  unsigned int newsMessage_;
  // The name the port was opened by, for log lines and the loss reason.
  std::string openName_;
  // The port's handle while open, shared with the reader, which closes it;
  // kept for writes.
  void* handle_ = nullptr;
  std::unique_ptr<SerialReader> reader_;
  serial::SteadyClock clock_;
  serial::ReceiveQueue queue_;
  // A noisy line is cut many times a second: told once per burst.
  serial::WarningBurst cutWarnings_;
  serial::LineHoldBack holdBack_;
  std::unique_ptr<LoopTimer> tailTimer_;
  // Goes on with a backlog at a later turn of the loop.
  std::unique_ptr<LoopTimer> pumpTimer_;
  std::unique_ptr<LoopTimer> countTimer_;
  bool lostReported_ = false;
  // The reader's news waits for room in the queue.
  bool newsHeld_ = false;
  OpenHandle openHandle_;
  int openTimeoutMs_;
  serial::BackgroundOpen<OwnedHandle> opener_;
  std::unique_ptr<LoopTimer> openTimer_;
  // The caller's `done` while an open waits.
  OpenDone openDone_;
};

}  // namespace fw::windows
