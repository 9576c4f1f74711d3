#pragma once
// The names of paired phones as the system's Bluetooth stack remembers
// them (BluetoothGetDeviceInfo of bthprops.cpl, asked of each local
// radio). The library is loaded when first asked, so that a system
// without it still runs, with its ports named by their COM names. Free of
// windows.h, like the serial port that holds it.
#include <functional>
#include <memory>
#include <string>

#include "serial/BluetoothComPort.h"

namespace fw::windows {

class BthpropsPhoneNames : public serial::PhoneNames {
 public:
  using Log = std::function<void(const std::string&)>;
  explicit BthpropsPhoneNames(Log log);
  ~BthpropsPhoneNames() override;
  BthpropsPhoneNames(const BthpropsPhoneNames&) = delete;
  BthpropsPhoneNames& operator=(const BthpropsPhoneNames&) = delete;

  // Empty when no radio is there, none knows the phone, or the library is
  // missing; why is logged, each reason once while it lasts.
  std::string nameOf(serial::BluetoothAddress address) override;

 private:
  struct Library;
  bool load();
  void tell(const std::string& reason);

  Log log_;
  std::unique_ptr<Library> library_;
  bool loadTried_ = false;
  std::string lastReason_;
};

}  // namespace fw::windows
