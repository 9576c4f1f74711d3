#pragma once
// The mouse pointer through GetCursorPos, SetCursorPos and mouse_event.
// The direction timers call it every millisecond while a key is held, so a
// refusal that lasts (another desktop in front, such as a password prompt)
// is one log line until a call goes through again, not one a tick.
#include <string>

#include "platform/Pointer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class CursorPointer : public Pointer {
 public:
  static constexpr char kService[] = "Maus";

  explicit CursorPointer(ServiceReporter& reporter);

  // Where the pointer is; when it cannot be read, where it was last seen.
  PointerPosition position() const override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Any MOUSEEVENTF_ button or wheel flag, with no distance and no data.
  void mouse_event(std::uint32_t flags) override;

 private:
  void succeeded() const { failing_ = false; }
  void failed(const std::string& what) const;

  ServiceReporter& reporter_;
  mutable PointerPosition last_;
  mutable bool failing_ = false;
};

}  // namespace fw::windows
