#include "SerialReader.h"

#include <mutex>

namespace fw::windows {

struct SerialReader::Shared {
  MessageWindow* window;
  HANDLE port;
  HANDLE stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::mutex mutex;
  // Set by stop() under the mutex: no post after it.
  bool stopped = false;
  // The loop's thread alone reads and writes these.
  Bytes onBytes;
  Gone onGone;

  ~Shared() {
    CloseHandle(port);
    CloseHandle(stopEvent);
    CloseHandle(doneEvent);
  }

  void post(std::function<void(Shared&)> work, const std::shared_ptr<Shared>& self) {
    std::lock_guard lock(mutex);
    if (stopped) return;
    window->post([self, work = std::move(work)] {
      if (!self->stopped) work(*self);
    });
  }
};

SerialReader::SerialReader(MessageWindow& window, HANDLE port, Bytes onBytes, Gone onGone, Warn warn)
    : shared_(std::make_shared<Shared>()), warn_(std::move(warn)) {
  shared_->window = &window;
  shared_->port = port;
  shared_->onBytes = std::move(onBytes);
  shared_->onGone = std::move(onGone);
  thread_ = std::thread(&SerialReader::run, shared_);
}

void SerialReader::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopped = true;
  }
  SetEvent(shared_->stopEvent);
  CancelIoEx(shared_->port, nullptr);
  if (WaitForSingleObject(shared_->doneEvent, kStopWaitMs) == WAIT_OBJECT_0) {
    thread_.join();
  } else {
    if (warn_) warn_("the read did not end when the port was closed: it is left to end by itself");
    thread_.detach();
  }
  shared_.reset();
}

void SerialReader::run(std::shared_ptr<Shared> shared) {
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  char buffer[4096];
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
      shared->post([error](Shared& s) { if (s.onGone) s.onGone(error); }, shared);
      break;
    }
    if (got > 0) {
      shared->post([bytes = std::string(buffer, got)](Shared& s) mutable { if (s.onBytes) s.onBytes(std::move(bytes)); },
                   shared);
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
