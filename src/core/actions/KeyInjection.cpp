#include "actions/KeyInjection.h"

#include <algorithm>

#include "actions/ActionFailure.h"
#include "actions/ScanCodes.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "keys/VirtualKeyCodes.h"
#include "platform/KeyInjector.h"
#include "text/Bytes.h"

namespace fw {

using namespace vk;

namespace {
std::uint8_t lowByte(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint32_t extendedFlag(bool extended) { return extended ? KEYEVENTF_EXTENDEDKEY : 0; }
}  // namespace

KeyInjection::KeyInjection(TForm1& form, StateFlags& state, KeyInjector& injector)
    : form_(form), state_(state), injector_(injector) {}

void KeyInjection::send(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  injector_.keybd_event(vk, scan, flags);
}

void KeyInjection::tap(std::uint8_t vk) {
  send(vk, 0, 0);
  send(vk, 0, KEYEVENTF_KEYUP);
}

void KeyInjection::modifiersDown(const EntryModifiers& m) {
  if (m.withShift) send(VK_SHIFT, 0, 0);
  if (m.withAlt) send(VK_MENU, 0, 0);
  if (m.withCtrl) send(VK_CONTROL, 0, 0);
}

void KeyInjection::modifiersUp(const EntryModifiers& m) {
  if (m.withCtrl) send(VK_CONTROL, 0, KEYEVENTF_KEYUP);
  if (m.withAlt) send(VK_MENU, 0, KEYEVENTF_KEYUP);
  if (m.withShift) send(VK_SHIFT, 0, KEYEVENTF_KEYUP);
}

void KeyInjection::inject(const std::string& pendingVk, const EntryModifiers& modifiers,
                          const std::string& phoneKey) {
  modifiersDown(modifiers);
  if (pendingVk == "Tab") {
    tap(VK_TAB);
  } else if (pendingVk == "Druck") {
    tap(VK_SNAPSHOT);
  } else {
    try {
      keyDown(pendingVk, modifiers.withExt, phoneKey);
    } catch (const ActionFailure&) {
      modifiersUp(modifiers);
      throw;
    }
  }
  modifiersUp(modifiers);
}

void KeyInjection::keyDown(const std::string& pendingVk, bool extended, const std::string& phoneKey) {
  const auto vk = parseDecimal(pendingVk);
  if (!vk) throw ActionFailure("the key code '" + pendingVk + "' is no decimal integer");
  const HeldKey key{phoneKey, lowByte(*vk), MapVirtualKeyA(*vk), extended};
  send(key.vk, key.scan, extendedFlag(extended));
  held_.add(key);
  form_.alldowns.addItem(phoneKey);
}

void KeyInjection::keyUp(std::int32_t vk, bool extended, const std::string& phoneKey) {
  send(lowByte(vk), MapVirtualKeyA(vk), KEYEVENTF_KEYUP | extendedFlag(extended));
  held_.released(phoneKey, lowByte(vk), extended);
}

void KeyInjection::repeatRequest(const std::string& phoneKey) {
  state_.repeatKey = phoneKey;
  if (state_.freshPress) {
    form_.Timer8.setInterval(kRepeatIntervalMs);
    state_.freshPress = 0;
  }
  form_.Timer8.start();
}

void KeyInjection::Timer8Timer() {
  form_.Timer8.stop();
  if (werteaus) werteaus(state_.repeatKey);
}

void KeyInjection::sendKeyUp(const HeldKey& key) {
  send(key.vk, key.scan, KEYEVENTF_KEYUP | extendedFlag(key.extended));
}

void KeyInjection::dropFromAlldowns(const std::string& phoneKey) {
  auto items = form_.alldowns.items();
  const auto end = std::remove(items.begin(), items.end(), phoneKey);
  if (end == items.end()) return;
  items.erase(end, items.end());
  form_.alldowns.setItems(std::move(items));
}

void KeyInjection::releaseStillHeld(const std::string& phoneKey) {
  const auto keys = held_.takeFor(phoneKey);
  if (keys.empty()) return;
  for (const auto& key : keys) sendKeyUp(key);
  dropFromAlldowns(phoneKey);
}

void KeyInjection::releaseAll() {
  form_.Timer8.stop();
  for (const auto& key : held_.takeAll()) sendKeyUp(key);
  if (!form_.alldowns.items().empty()) form_.alldowns.clearItems();
}

}  // namespace fw
