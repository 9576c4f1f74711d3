#include "CursorPointer.h"

#include <windows.h>

#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

CursorPointer::CursorPointer(ServiceReporter& reporter, CursorCalls calls) : reporter_(reporter), calls_(calls) {
  reporter_.using_(kService, "SetCursorPos/mouse_event");
}

PointerPosition CursorPointer::position() const {
  POINT where{};
  if (!calls_.getCursorPos(&where)) {
    failed("GetCursorPos");
    return last_;
  }
  succeeded();
  last_ = {where.x, where.y};
  return last_;
}

void CursorPointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!calls_.setCursorPos(x, y)) return failed("SetCursorPos(" + std::to_string(x) + ", " + std::to_string(y) + ")");
  succeeded();
  last_ = {x, y};
}

void CursorPointer::mouse_event(std::uint32_t flags) {
  // mouse_event tells nothing of its outcome.
  ::mouse_event(flags, 0, 0, 0, 0);
}

void CursorPointer::failed(const std::string& what) const {
  const DWORD error = GetLastError();
  if (failing_) return;
  failing_ = true;
  reporter_.failed(kService, withSystemMessage(what + " fehlgeschlagen", systemErrorText(error)));
}

}  // namespace fw::windows
