#include "WinSerialPort.h"

#include <windows.h>

#include <cstdio>

#include "windows/BluetoothPortRegistry.h"
#include "windows/BthpropsPhoneNames.h"
#include "windows/ComPortList.h"
#include "windows/LoopTimer.h"
#include "windows/MessageWindow.h"
#include "windows/SerialReader.h"
#include "wintext/CodePageText.h"
#include "platform/OpenRefusal.h"
#include "text/DisplayText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"
#include "wintext/StandardError.h"

namespace fw::windows {
namespace {

constexpr DWORD kBaudRate = 115200;
// How long one turn of the loop hands received data to the core.
constexpr int kDeliverSliceMs = 10;

constexpr const char* kNoPortChosen = "kein Port gewählt"_cp1252;

// A port that is not there carries its kind for the core's message. Access
// denied is a port another program holds on Windows.
std::string whyNotOpened(unsigned long error) {
  const std::string text = systemErrorText(error);
  if (error == ERROR_FILE_NOT_FOUND) return noDeviceReason(withSystemMessage("Gerät nicht vorhanden"_cp1252, text));
  if (error == ERROR_ACCESS_DENIED) return withSystemMessage("von einem anderen Programm belegt", text);
  return withSystemMessage("vom System abgelehnt", text);
}

// What the driver buffers while the program is busy and the reader holds
// back; past that, the line's own flow holds the rest.
constexpr DWORD kInputBufferBytes = 64 * 1024;

// The lines are the core's bytes; the console reads UTF-8.
void logLine(const std::string& line) {
  printErrorLine(terminalLogLine(line));
}

}  // namespace

WinSerialPort::WinSerialPort(MessageWindow& window, std::unique_ptr<serial::PhoneNames> phoneNames)
    : WinSerialPort(window, createFile, serial::kOpenTimeoutMs, std::move(phoneNames)) {}

WinSerialPort::WinSerialPort(MessageWindow& window, OpenHandle openHandle, int openTimeoutMs,
                             std::unique_ptr<serial::PhoneNames> phoneNames)
    : window_(window),
      phoneNames_(phoneNames ? std::move(phoneNames) : std::make_unique<BthpropsPhoneNames>(logLine)),
      newsMessage_(window.newMessage()),
      queue_(clock_, [](std::string_view line) { logLine(std::string(line)); }),
      cutWarnings_(clock_, [this](std::string_view line) { warn(std::string(line)); }),
      holdBack_(clock_, queue_, [this](std::string_view line) { cutWarning(line); }),
      tailTimer_(std::make_unique<LoopTimer>(window, [this] { tailWaitOver(); })),
      pumpTimer_(std::make_unique<LoopTimer>(window, [this] { nextTurn(); })),
      countTimer_(std::make_unique<LoopTimer>(window, [this] { countDue(); })),
      openHandle_(std::move(openHandle)),
      openTimeoutMs_(openTimeoutMs),
      opener_([&window](std::function<void()> work) { window.post(std::move(work)); }),
      openTimer_(std::make_unique<LoopTimer>(window, [this] { openTimedOut(); })) {
  window_.listen(newsMessage_, [this](WPARAM, LPARAM) {
    newsCame();
    return LRESULT{0};
  });
  queue_.deliverTo(*this);
}

WinSerialPort::~WinSerialPort() {
  // No handler of the core may run while the port goes away.
  queue_.stopDelivering();
  close();
  window_.forget(newsMessage_);
}

std::vector<std::string> WinSerialPort::availablePorts() { return listComPorts(); }

bool WinSerialPort::deviceExists(const std::string& name) { return comPortExists(name); }

std::string WinSerialPort::displayName(const std::string& name) {
  return serial::portDisplayName(name, bluetoothDevicesOfPort(name), *phoneNames_, logLine);
}

void* WinSerialPort::createFile(const std::string& name, unsigned long& error) {
  const HANDLE port = CreateFileW(comDevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED, nullptr);
  if (port != INVALID_HANDLE_VALUE) return port;
  error = GetLastError();
  return nullptr;
}

bool WinSerialPort::open(const std::string& name, std::string& reason) {
  close();
  if (name.empty()) {
    reason = kNoPortChosen;
    return false;
  }
  unsigned long error = ERROR_SUCCESS;
  void* const port = openHandle_(name, error);
  if (!port) {
    reason = whyNotOpened(error);
    return false;
  }
  return take(port, name, reason);
}

void WinSerialPort::openAsync(const std::string& name, OpenDone done) {
  close();
  if (name.empty()) {
    done(false, kNoPortChosen);
    return;
  }
  openName_ = name;
  openDone_ = std::move(done);
  opener_.start(
      name,
      [openHandle = openHandle_, name] {
        unsigned long error = ERROR_SUCCESS;
        void* const port = openHandle(name, error);
        return OwnedHandle(port, error);
      },
      [this, name](OwnedHandle opened) { handleReady(name, std::move(opened)); });
  openTimer_->start(openTimeoutMs_);
}

void WinSerialPort::handleReady(const std::string& name, OwnedHandle opened) {
  openTimer_->stop();
  OpenDone done = std::move(openDone_);
  openDone_ = nullptr;
  if (!opened.opened()) {
    done(false, whyNotOpened(opened.error()));
    return;
  }
  std::string reason;
  const bool taken = take(opened.release(), name, reason);
  done(taken, reason);
}

// The worker may still wait; what it opens later is closed.
void WinSerialPort::openTimedOut() {
  opener_.abandon();
  OpenDone done = std::move(openDone_);
  openDone_ = nullptr;
  warn("keine Antwort nach " + std::to_string(openTimeoutMs_) + " ms, das Öffnen wird aufgegeben"_cp1252);
  done(false, serial::openTimedOut(openTimeoutMs_));
}

// The port's handle becomes this port's, or is closed.
bool WinSerialPort::take(void* port, const std::string& name, std::string& reason) {
  openName_ = name;
  if (!configure(port, reason)) {
    CloseHandle(port);
    return false;
  }
  lostReported_ = false;
  handle_ = port;
  reader_ = std::make_unique<SerialReader>(window_.handle(), newsMessage_, port,
                                           [this](const std::string& line) { warn(line); });
  logLine("Serieller Port " + name + " geöffnet"_cp1252);
  return true;
}

// A read waits for its first byte as long as it takes, then returns once
// the line has been quiet for a millisecond: what has arrived, at once.
// (The documented MAXDWORD/MAXDWORD/constant form of that was tried under
// wine, whose reads then waited for more.)
bool WinSerialPort::configure(void* port, std::string& reason) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) {
    reason = withSystemMessage("kein serieller Port", systemErrorText(GetLastError()));
    return false;
  }
  dcb.BaudRate = kBaudRate;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(port, &dcb)) {
    reason = withSystemMessage("der Port nimmt 115200 8N1 nicht an", systemErrorText(GetLastError()));
    return false;
  }
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = 1;
  if (!SetCommTimeouts(port, &timeouts)) {
    reason = withSystemMessage("der Port nimmt seine Zeitgrenzen nicht an", systemErrorText(GetLastError()));
    return false;
  }
  // Only a wish: a driver may keep its own size.
  SetupComm(port, kInputBufferBytes, 4096);
  holdLinesOff(port);
  return true;
}

// A pseudo-terminal behind wine has no modem lines and refuses these calls;
// the port works all the same, so a refusal is only noted.
void WinSerialPort::holdLinesOff(void* port) {
  if (!EscapeCommFunction(port, CLRDTR) || !EscapeCommFunction(port, CLRRTS))
    warn(withSystemMessage("DTR/RTS nicht setzbar", systemErrorText(GetLastError())));
}

void WinSerialPort::close() {
  opener_.abandon();
  openTimer_->stop();
  openDone_ = nullptr;
  tailTimer_->stop();
  pumpTimer_->stop();
  countTimer_->stop();
  cutWarnings_.flush();
  holdBack_.clear();
  queue_.clear();
  stopReading();
}

void WinSerialPort::stopReading() {
  reader_.reset();
  newsHeld_ = false;
  handle_ = nullptr;
}

void WinSerialPort::write(std::string_view bytes) {
  if (!isOpen() || bytes.empty()) return;
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD written = 0;
  DWORD error = ERROR_SUCCESS;
  if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped)) {
    error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      error = ERROR_SUCCESS;
      if (WaitForSingleObject(overlapped.hEvent, kWriteWaitMs) != WAIT_OBJECT_0) {
        CancelIoEx(handle_, &overlapped);
        error = WAIT_TIMEOUT;
      }
    }
  }
  if (!GetOverlappedResult(handle_, &overlapped, &written, TRUE) && error == ERROR_SUCCESS) error = GetLastError();
  CloseHandle(overlapped.hEvent);
  if (error != ERROR_SUCCESS)
    warn(withSystemMessage("Schreiben fehlgeschlagen", systemErrorText(error)));
  else if (written != bytes.size())
    warn("Schreiben abgebrochen: " + std::to_string(written) + " von " + std::to_string(bytes.size()) + " Bytes");
}

void WinSerialPort::newsCame() {
  takeNews();
  pump();
}

// What was read before the device went, then its end. Complete lines go
// on; an unfinished line waits for its rest.
void WinSerialPort::takeNews() {
  if (!reader_) return;
  newsHeld_ = !roomForNews();
  if (newsHeld_) return;
  SerialReader::News news = reader_->takeNews();
  if (!news.bytes.empty() && holdBack_.absorb(news.bytes)) restartTailTimer();
  if (news.gone) gone(news.error);
}

// With room for the most the reader can bring, and the unfinished line it
// may complete, the queue never drops what the line held back.
bool WinSerialPort::roomForNews() const {
  return queue_.waitingBytes() + SerialReader::kMostNewsBytes + serial::LineHoldBack::kLimitBytes <=
         serial::ReceiveQueue::kMaxWaitingBytes;
}

void WinSerialPort::nextTurn() {
  if (newsHeld_) takeNews();
  pump();
}

void WinSerialPort::restartTailTimer() {
  const int waitMs = holdBack_.waitMs();
  if (waitMs < 0)
    tailTimer_->stop();
  else
    tailTimer_->start(waitMs);
}

// The rest of the line may be in the news held back for room: then the
// program is behind, not the line, and the line waits on.
void WinSerialPort::tailWaitOver() {
  if (newsHeld_) takeNews();
  if (newsHeld_) {
    tailTimer_->start(serial::LineHoldBack::kWaitMs);
    return;
  }
  holdBack_.expire();
  restartTailTimer();
  pump();
}

// While a handler shows a box, its loop goes on handing reads here: they
// wait in the queue, and the handler's caller hands them on once it has
// returned; a backlog goes on at a later turn, so that the window answers.
// Held news is taken at the turn after the queue has room again.
void WinSerialPort::pump() {
  if (queue_.delivering()) return;
  if (queue_.deliver(kDeliverSliceMs) || newsHeld_) pumpTimer_->start(0);
}

void WinSerialPort::gone(unsigned long error) {
  if (lostReported_ || !isOpen()) return;
  lostReported_ = true;
  const std::string cause = withSystemMessage("Lesefehler", systemErrorText(error));
  stopReading();
  holdBack_.release();
  tailTimer_->stop();
  countTimer_->stop();
  cutWarnings_.flush();
  warn("verloren: " + cause);
  queue_.addLost(openName_ + ": " + cause);
  pump();
}

void WinSerialPort::warn(const std::string& line) const { logLine("Serieller Port " + openName_ + ": " + line); }

void WinSerialPort::cutWarning(std::string_view line) {
  cutWarnings_.tell(std::string(line));
  if (!countTimer_->active() && cutWarnings_.dueInMs() >= 0) countTimer_->start(cutWarnings_.dueInMs());
}

void WinSerialPort::countDue() {
  cutWarnings_.due();
  if (cutWarnings_.dueInMs() >= 0) countTimer_->start(cutWarnings_.dueInMs());
}

}  // namespace fw::windows
