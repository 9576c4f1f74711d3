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

// Whether a report was sent, and the fault to tell when not: only the first
// of a run of refused writes is told, so that a device gone bad costs one
// log line, not one a key.
struct Sent {
  bool sent;
  std::string fault;
};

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
  // reaches the kernel whole or not at all.
  Sent send(std::initializer_list<InputEvent> events);

 private:
  UinputDevice() = default;
  std::string create();
  std::string write(const void* data, std::size_t size);
  Sent refused(std::string why);

  int fd_ = -1;
  bool created_ = false;
  bool refusing_ = false;
  std::string whyMissing_;
};

}  // namespace fw::uinput
