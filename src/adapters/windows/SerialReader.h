#pragma once
// Reads an open serial port on a thread of its own, by overlapped reads
// that wait for the first byte and return what has come (see
// WinSerialPort), and tells the loop's thread of what it read, and of the
// end of the device, by a window message of the owner's. Each news is one
// message, posted when the last was taken, so that a nested loop (a box)
// hears of data as the main loop does. News that is not taken stops the
// reading once kWaitingLimit waits. It owns the port's handle and
// closes it when the thread has ended.
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace fw::windows {

class SerialReader {
 public:
  using Warn = std::function<void(const std::string& line)>;

  // How long stop() waits for the thread: a driver that does not cancel
  // its read keeps the thread, never the window.
  static constexpr DWORD kStopWaitMs = 500;
  // What waits for the loop's thread, at most; past it the reader waits
  // and the driver's buffer fills, as a busy program's would.
  static constexpr std::size_t kWaitingLimit = 64 * 1024;
  // One read takes at most this.
  static constexpr std::size_t kReadBytes = 4096;
  // What one takeNews() brings at most.
  static constexpr std::size_t kMostNewsBytes = kWaitingLimit + kReadBytes;

  struct News {
    std::string bytes;
    bool gone = false;
    DWORD error = ERROR_SUCCESS;
  };

  // Starts reading `port`; posts `message` to `window` when there is news.
  SerialReader(HWND window, UINT message, HANDLE port, Warn warn);
  ~SerialReader() { stop(); }
  SerialReader(const SerialReader&) = delete;
  SerialReader& operator=(const SerialReader&) = delete;

  // On the loop's thread: what came since the last call.
  News takeNews();
  // No news after it.
  void stop();

 private:
  struct Shared {
    HWND window;
    UINT message;
    HANDLE port;
    HANDLE stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::mutex mutex;
    std::condition_variable taken;
    News news;
    bool told = false;
    bool stopped = false;
    ~Shared();
    bool add(const char* bytes, DWORD size);
    void end(DWORD error);
    void tell();
  };
  static void run(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  Warn warn_;
};

}  // namespace fw::windows
