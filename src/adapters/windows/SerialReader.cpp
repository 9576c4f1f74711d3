#include "SerialReader.h"

#include "text/Windows1252Literal.h"

namespace fw::windows {

SerialReader::Shared::~Shared() {
  CloseHandle(port);
  CloseHandle(stopEvent);
  CloseHandle(doneEvent);
}

// Under the mutex. One message for all news until it is taken.
void SerialReader::Shared::tell() {
  if (told || stopped) return;
  told = true;
  PostMessageW(window, message, 0, 0);
}

// False once stopped.
bool SerialReader::Shared::add(const char* bytes, DWORD size) {
  std::unique_lock lock(mutex);
  taken.wait(lock, [this] { return stopped || news.bytes.size() < kWaitingLimit; });
  if (stopped) return false;
  news.bytes.append(bytes, size);
  tell();
  return true;
}

void SerialReader::Shared::end(DWORD error) {
  std::lock_guard lock(mutex);
  news.gone = true;
  news.error = error;
  tell();
}

SerialReader::SerialReader(HWND window, UINT message, HANDLE port, Warn warn)
    : shared_(std::make_shared<Shared>()), warn_(std::move(warn)) {
  shared_->window = window;
  shared_->message = message;
  shared_->port = port;
  thread_ = std::thread(&SerialReader::run, shared_);
}

SerialReader::News SerialReader::takeNews() {
  News news;
  if (!shared_) return news;
  {
    std::lock_guard lock(shared_->mutex);
    news = std::move(shared_->news);
    shared_->news = News{};
    shared_->told = false;
  }
  shared_->taken.notify_one();
  return news;
}

void SerialReader::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopped = true;
  }
  shared_->taken.notify_one();
  SetEvent(shared_->stopEvent);
  CancelIoEx(shared_->port, nullptr);
  if (WaitForSingleObject(shared_->doneEvent, kStopWaitMs) == WAIT_OBJECT_0) {
    thread_.join();
  } else {
    if (warn_) warn_("das Lesen endete nicht mit dem Schließen des Ports: es endet später von selbst"_cp1252);
    thread_.detach();
  }
  shared_.reset();
}

void SerialReader::run(std::shared_ptr<Shared> shared) {
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char buffer[kReadBytes];
  for (;;) {
    ResetEvent(overlapped.hEvent);
    DWORD error = ERROR_SUCCESS;
    if (!ReadFile(shared->port, buffer, sizeof buffer, nullptr, &overlapped)) {
      error = GetLastError();
      if (error == ERROR_IO_PENDING) {
        const HANDLE waits[] = {overlapped.hEvent, shared->stopEvent};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
          CancelIoEx(shared->port, &overlapped);
          DWORD ignored;
          GetOverlappedResult(shared->port, &overlapped, &ignored, TRUE);
          break;
        }
        error = ERROR_SUCCESS;
      }
    }
    DWORD got = 0;
    if (error == ERROR_SUCCESS && !GetOverlappedResult(shared->port, &overlapped, &got, FALSE)) error = GetLastError();
    if (WaitForSingleObject(shared->stopEvent, 0) == WAIT_OBJECT_0) break;
    if (error != ERROR_SUCCESS) {
      shared->end(error);
      break;
    }
    if (got > 0) {
      if (!shared->add(buffer, got)) break;
    } else if (WaitForSingleObject(shared->stopEvent, 10) == WAIT_OBJECT_0) {
      // A read that ends empty (a driver's own time-out) is tried again a
      // little later, so that it never spins.
      break;
    }
  }
  CloseHandle(overlapped.hEvent);
  SetEvent(shared->doneEvent);
}

}  // namespace fw::windows
