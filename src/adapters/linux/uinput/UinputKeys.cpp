#include "linux/uinput/UinputKeys.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <string>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/uinput/UinputDevice.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw::uinput {

namespace {

constexpr std::string_view kService = "Tastatur";

}  // namespace

UinputKeys::UinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter)
    : device_(std::move(device)), gate_(reporter, kService, device_->whyMissing()),
      held_([this](unsigned key, bool press) { return send(key, press); }) {
  if (gate_.available()) gate_.using_(std::string("uinput-Gerät \""_cp1252) + kDeviceName + "\"");
}

UinputKeys::~UinputKeys() {
  if (!gate_.available()) return;
  held_.releaseAll();
}

void UinputKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (!held_.event(vk, extended, flags & KEYEVENTF_KEYUP))
    gate_.failed("Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
}

bool UinputKeys::send(unsigned key, bool press) {
  const Sent result = device_->send({{EV_KEY, static_cast<std::uint16_t>(key), press ? 1 : 0}});
  if (!result.fault.empty())
    gate_.failed(withOutsideText("Taste " + std::to_string(key) + (press ? " gedrückt"_cp1252 : " losgelassen") + ": ",
                                 result.fault, ""));
  return result.sent;
}

std::unique_ptr<KeyInjector> makeUinputKeys(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter) {
  return std::make_unique<UinputKeys>(std::move(device), reporter);
}

}  // namespace fw::uinput
