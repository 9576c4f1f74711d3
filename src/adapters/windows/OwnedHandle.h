#pragma once
// A handle opened on a worker thread on its way to the loop's thread, or
// the system's error of the open: closed when it goes, unless taken. Free
// of windows.h, as WinSerialPort.h is.
#include <utility>

namespace fw::windows {

class OwnedHandle {
 public:
  // `handle`: nullptr when the open failed with `error`.
  OwnedHandle(void* handle, unsigned long error) : handle_(handle), error_(error) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)), error_(other.error_) {}
  OwnedHandle& operator=(OwnedHandle&&) = delete;
  OwnedHandle(const OwnedHandle&) = delete;
  ~OwnedHandle();

  bool opened() const { return handle_ != nullptr; }
  unsigned long error() const { return error_; }
  void* release() { return std::exchange(handle_, nullptr); }

 private:
  void* handle_;
  unsigned long error_;
};

}  // namespace fw::windows
