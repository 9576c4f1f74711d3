#include "CursorPointer.h"

#include <windows.h>

#include "wintext/CodePageText.h"
#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::windows {

namespace {

constexpr char kHeldKind[] = "windows buttons";

struct Button {
  DWORD down;
  int vk;
  const char* name;
};
// A button's up flag is twice its down flag.
constexpr Button kButtons[] = {{MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, "links"},
                               {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, "rechts"},
                               {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, "Mitte"}};

const Button* buttonOf(unsigned down) {
  for (const Button& b : kButtons)
    if (b.down == down) return &b;
  return nullptr;
}

}  // namespace

CursorPointer::CursorPointer(ServiceReporter& reporter, CursorCalls calls,
                             std::unique_ptr<portable::HeldFileStore> held)
    : reporter_(reporter), calls_(calls), held_(std::move(held), kHeldKind, 1, reporter, kService) {
  reporter_.using_(kService, "SetCursorPos/mouse_event");
  letGoOfAbortedRun();
}

// As with the keys: only the buttons this adapter presses, and only those
// the system still has down.
void CursorPointer::letGoOfAbortedRun() {
  std::string names;
  for (const portable::HeldCode& code : held_.leftBehind([](const portable::HeldCode& c) { return buttonOf(c[0]) != nullptr; })) {
    const Button& button = *buttonOf(code[0]);
    if (!(GetAsyncKeyState(button.vk) & 0x8000)) continue;
    ::mouse_event(button.down * 2, 0, 0, 0, 0);
    names += (names.empty() ? "" : ", ") + std::string(button.name);
  }
  // The reporter's plain line: the service and what it did.
  if (!names.empty()) reporter_.using_(kService, "Maustaste(n) von einem abgebrochenen Lauf losgelassen: " + names);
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
  for (const Button& b : kButtons) {
    if (flags & b.down) buttonsDown_.insert(b.down);
    if (flags & (b.down * 2)) buttonsDown_.erase(b.down);
  }
  std::vector<portable::HeldCode> codes;
  for (std::uint32_t down : buttonsDown_) codes.push_back({down});
  held_.hold(std::move(codes));
}

void CursorPointer::failed(const std::string& what) const {
  const DWORD error = GetLastError();
  if (failing_) return;
  failing_ = true;
  reporter_.failed(kService, withSystemMessage(what + " fehlgeschlagen", systemErrorText(error)));
}

}  // namespace fw::windows
