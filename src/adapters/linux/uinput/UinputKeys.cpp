#include "linux/uinput/UinputKeys.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <string>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/uinput/UinputDevice.h"

namespace fw::uinput {

namespace {

constexpr std::string_view kService = "Tastatur";

}  // namespace

UinputKeys::UinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter)
    : device_(std::move(device)), gate_(reporter, kService, device_->whyMissing()) {
  if (gate_.available()) gate_.using_(std::string("uinput-Ger\xE4t \"") + kDeviceName + "\"");
}

UinputKeys::~UinputKeys() {
  if (!gate_.available()) return;
  while (!down_.empty()) letGo(down_.back().key);
}

void UinputKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (flags & KEYEVENTF_KEYUP)
    keyUp(vk, extended);
  else
    keyDown(vk, extended);
}

void UinputKeys::keyDown(std::uint8_t vk, bool extended) {
  const unsigned key = evdev::evdevKeyFor(vk, extended);
  if (!key) return gate_.failed("Tastencode " + std::to_string(vk) + " steht f\xFCr keine Taste");
  // A press of a key already down is a repeat of it: a fresh stroke, as the
  // kernel drops a second press without a release between.
  if (isDown(key)) send(key, false);
  // A press the kernel never took leaves nothing down to let go of.
  if (send(key, true)) down_.push_back({vk, extended, key});
}

void UinputKeys::keyUp(std::uint8_t vk, bool extended) {
  const auto it = std::find_if(down_.begin(), down_.end(),
                               [&](const Down& d) { return d.vk == vk && d.extended == extended; });
  const unsigned key = it != down_.end() ? it->key : evdev::evdevKeyFor(vk, extended);
  // The further key-ups of a repeated key find it up already.
  if (key && isDown(key)) letGo(key);
}

void UinputKeys::letGo(unsigned key) {
  send(key, false);
  // Forgotten even when the release failed: a key that cannot be let go
  // now would otherwise be retried at every later key.
  std::erase_if(down_, [&](const Down& d) { return d.key == key; });
}

bool UinputKeys::send(unsigned key, bool press) {
  const Sent result = device_->send({{EV_KEY, static_cast<std::uint16_t>(key), press ? 1 : 0}});
  if (!result.fault.empty())
    gate_.failed("Taste " + std::to_string(key) + (press ? " gedr\xFC" "ckt" : " losgelassen") + ": " +
                 result.fault);
  return result.sent;
}

bool UinputKeys::isDown(unsigned key) const {
  return std::any_of(down_.begin(), down_.end(), [&](const Down& d) { return d.key == key; });
}

std::unique_ptr<KeyInjector> makeUinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter) {
  return std::make_unique<UinputKeys>(std::move(device), reporter);
}

}  // namespace fw::uinput
