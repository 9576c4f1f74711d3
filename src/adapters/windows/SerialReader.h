#pragma once
// Reads an open serial port on a thread of its own, by overlapped reads
// that wait for the first byte and return what has come (see
// WinSerialPort), and posts each read, and the end of the device, to the
// loop's thread through the message window. It owns the port's handle and
// closes it when the thread has ended.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "windows/MessageWindow.h"

namespace fw::windows {

class SerialReader {
 public:
  using Bytes = std::function<void(std::string bytes)>;
  using Gone = std::function<void(DWORD error)>;
  using Warn = std::function<void(const std::string& line)>;

  // How long stop() waits for the thread: a driver that does not cancel
  // its read keeps the thread, never the window.
  static constexpr DWORD kStopWaitMs = 500;

  // Starts reading `port`; `onBytes` and `onGone` are called on the loop's
  // thread, never after stop().
  SerialReader(MessageWindow& window, HANDLE port, Bytes onBytes, Gone onGone, Warn warn);
  ~SerialReader() { stop(); }
  SerialReader(const SerialReader&) = delete;
  SerialReader& operator=(const SerialReader&) = delete;

  void stop();

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  Warn warn_;
};

}  // namespace fw::windows
