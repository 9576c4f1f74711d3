#pragma once
// A symbolic link to the device at a fixed path, for programs that are
// configured with one device name; removed again when the phone goes.
#include <string>

namespace fw::phonesim {

class DeviceLink {
 public:
  // Throws std::runtime_error when the link cannot be made. A path that is
  // taken by anything but a stale link to a pseudo-terminal is left alone.
  DeviceLink(const std::string& path, const std::string& target);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

 private:
  std::string path_;
  std::string target_;
};

}  // namespace fw::phonesim
