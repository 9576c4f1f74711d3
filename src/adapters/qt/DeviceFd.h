#pragma once
// A device opened by a plain blocking open(), which waits for what the
// device waits for (an rfcomm device for its radio link): the descriptor,
// or the errno of the refusal. It closes the descriptor when it goes.
#include <string>
#include <utility>

namespace fw::qt {

class DeviceFd {
 public:
  static DeviceFd open(const std::string& path);

  DeviceFd(DeviceFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}
  DeviceFd& operator=(DeviceFd&&) = delete;
  DeviceFd(const DeviceFd&) = delete;
  ~DeviceFd();

  bool opened() const { return fd_ >= 0; }
  int error() const { return error_; }

 private:
  DeviceFd(int fd, int error) : fd_(fd), error_(error) {}
  int fd_;
  int error_;
};

}  // namespace fw::qt
