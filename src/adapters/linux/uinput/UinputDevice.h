#pragma once
// One virtual input device made through /dev/uinput, keyboard and mouse in
// one: every key of the virtual-key table, the three mouse buttons,
// relative motion and the wheel. Shared by the keys and the pointer, and
// destroyed (the kernel lets go of whatever is still down) with the last.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace fw::uinput {

inline constexpr const char* kDevicePath = "/dev/uinput";
inline constexpr const char* kDeviceName = "Fernwink virtual input";

struct InputEvent {
  std::uint16_t type;
  std::uint16_t code;
  std::int32_t value;
};

class UinputDevice {
 public:
  // Never null: a device that could not be made says why.
  static std::shared_ptr<UinputDevice> open();
  ~UinputDevice();
  UinputDevice(const UinputDevice&) = delete;
  UinputDevice& operator=(const UinputDevice&) = delete;

  // Empty when the device is there.
  const std::string& whyMissing() const { return whyMissing_; }
  // The events and a SYN_REPORT after them, in one write, so that a report
  // reaches the kernel whole or not at all. Why it failed; empty when sent.
  std::string send(std::initializer_list<InputEvent> events);

 private:
  UinputDevice() = default;
  std::string create();

  int fd_ = -1;
  bool created_ = false;
  std::string whyMissing_;
};

}  // namespace fw::uinput
