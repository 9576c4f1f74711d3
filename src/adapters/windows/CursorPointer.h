#pragma once
// The mouse pointer through GetCursorPos, SetCursorPos and mouse_event.
// The direction timers call it every millisecond while a key is held, so a
// refusal that lasts (another desktop in front, such as a password prompt)
// is one log line until a call goes through again, not one a tick.
#include <memory>
#include <set>
#include <string>

#include "portable/HeldRecord.h"
// Before windows.h, whose macros of the same names would spoil the core's
// MOUSEEVENTF_ constants.
#include "platform/Pointer.h"

#include <windows.h>

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

// The system calls, so that a test can make them fail.
struct CursorCalls {
  BOOL(WINAPI* getCursorPos)(LPPOINT where);
  BOOL(WINAPI* setCursorPos)(int x, int y);
  static CursorCalls system() { return {&GetCursorPos, &SetCursorPos}; }
};

class CursorPointer : public Pointer {
 public:
  static constexpr char kService[] = "Maus";

  // The buttons held down are kept in `held` while they are, and those a
  // killed run left down are let go of here, as the keys do.
  explicit CursorPointer(ServiceReporter& reporter, CursorCalls calls = CursorCalls::system(),
                         std::unique_ptr<portable::HeldFileStore> held = nullptr);

  // Where the pointer is; when it cannot be read, where it was last seen.
  PointerPosition position() const override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Any MOUSEEVENTF_ button or wheel flag, with no distance and no data.
  void mouse_event(std::uint32_t flags) override;

 private:
  void succeeded() const { failing_ = false; }
  void failed(const std::string& what) const;
  void letGoOfAbortedRun();

  ServiceReporter& reporter_;
  CursorCalls calls_;
  mutable PointerPosition last_;
  mutable bool failing_ = false;
  // The down flags of the buttons held.
  std::set<std::uint32_t> buttonsDown_;
  portable::HeldRecord held_;
};

}  // namespace fw::windows
