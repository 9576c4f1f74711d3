#include "KeybdEventKeys.h"

#include <windows.h>

#include <string>

#include "platform/ServiceReporter.h"

namespace fw::windows {

namespace {

constexpr char kHeldKind[] = "windows keys";

// A key's code (no mouse button's), a scan code and an extended flag.
bool isKey(const portable::HeldCode& code) {
  const unsigned vk = code[0];
  const bool mouseButton = vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON || vk == VK_XBUTTON1 ||
                           vk == VK_XBUTTON2;
  return vk >= 1 && vk <= 254 && !mouseButton && code[1] <= 255 && code[2] <= 1;
}

std::string keyName(unsigned vk, unsigned scan, bool extended) {
  char name[64] = {};
  const LONG key = static_cast<LONG>((scan ? scan : MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16 | (extended ? 1 << 24 : 0));
  if (GetKeyNameTextA(key, name, sizeof name) > 0) return name;
  return "Tastencode " + std::to_string(vk);
}

}  // namespace

std::uint8_t layoutScanCode(std::uint8_t vk, std::uint8_t coreScan) {
  if (coreScan == 0) return 0;
  return static_cast<std::uint8_t>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) & 0xFF);
}

KeybdEventKeys::KeybdEventKeys(ServiceReporter& reporter, std::unique_ptr<portable::HeldFileStore> held)
    : held_(std::move(held), kHeldKind, 3, reporter, kService) {
  reporter.using_(kService, "keybd_event");
  letGoOfAbortedRun(reporter);
}

void KeybdEventKeys::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  const std::uint8_t layoutScan = layoutScanCode(vk, scan);
  // keybd_event tells nothing of its outcome: there is no failure to report.
  ::keybd_event(vk, layoutScan, flags, 0);
  const auto key = std::make_pair(vk, (flags & KEYEVENTF_EXTENDEDKEY) != 0);
  if (flags & KEYEVENTF_KEYUP)
    down_.erase(key);
  else
    down_[key] = layoutScan;
  std::vector<portable::HeldCode> codes;
  for (const auto& [k, downScan] : down_) codes.push_back({k.first, downScan, k.second ? 1u : 0u});
  held_.hold(std::move(codes));
}

// Only keys the system still has down are let go of and named: a release
// of a key that is up would still reach the window in front.
void KeybdEventKeys::letGoOfAbortedRun(ServiceReporter& reporter) {
  std::string names;
  for (const portable::HeldCode& code : held_.leftBehind(isKey)) {
    if (!(GetAsyncKeyState(static_cast<int>(code[0])) & 0x8000)) continue;
    const DWORD extended = code[2] ? KEYEVENTF_EXTENDEDKEY : 0;
    ::keybd_event(static_cast<BYTE>(code[0]), static_cast<BYTE>(code[1]), KEYEVENTF_KEYUP | extended, 0);
    names += (names.empty() ? "" : ", ") + keyName(code[0], code[1], code[2]);
  }
  // The reporter's plain line: the service and what it did.
  if (!names.empty()) reporter.using_(kService, "Taste(n) von einem abgebrochenen Lauf losgelassen: " + names);
}

}  // namespace fw::windows
