#include "linux/uinput/UinputPointer.h"

#include <linux/input-event-codes.h>

#include <string>

#include "linux/evdev/MouseButtons.h"
#include "linux/uinput/UinputDevice.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw::uinput {

namespace {

constexpr std::string_view kService = "Maus";

}  // namespace

UinputPointer::UinputPointer(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter)
    : device_(std::move(device)), gate_(reporter, kService, device_->whyMissing()) {
  if (gate_.available()) gate_.using_(std::string("uinput-Gerät \""_cp1252) + kDeviceName + "\"");
}

UinputPointer::~UinputPointer() {
  if (!gate_.available()) return;
  while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
}

void UinputPointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!gate_.open()) return;
  const std::int32_t dx = x - position_.x, dy = y - position_.y;
  // The kernel drops a motion of 0: an axis that does not move is left out.
  bool sent = true;
  if (dx && dy)
    sent = send({{EV_REL, REL_X, dx}, {EV_REL, REL_Y, dy}}, "Bewegung");
  else if (dx)
    sent = send({{EV_REL, REL_X, dx}}, "Bewegung");
  else if (dy)
    sent = send({{EV_REL, REL_Y, dy}}, "Bewegung");
  // A move the kernel never took is made up by the next one.
  if (sent) position_ = {x, y};
}

void UinputPointer::mouse_event(std::uint32_t flags) {
  if (!gate_.open()) return;
  const auto event = evdev::buttonEventFor(flags);
  if (!event) return gate_.failed("unbekanntes Mausereignis " + std::to_string(flags));
  button(event->code, event->press);
}

void UinputPointer::button(unsigned code, bool press) {
  const bool sent = send({{EV_KEY, static_cast<std::uint16_t>(code), press ? 1 : 0}},
                         "Taste " + std::to_string(code) + (press ? " gedrückt"_cp1252 : " losgelassen"));
  if (press && sent)
    buttonsDown_.insert(code);
  else if (!press)
    buttonsDown_.erase(code);
}

bool UinputPointer::send(std::initializer_list<InputEvent> events, const std::string& what) {
  const Sent result = device_->send(events);
  if (!result.fault.empty()) gate_.failed(withOutsideText(what + ": ", result.fault, ""));
  return result.sent;
}

std::unique_ptr<Pointer> makeUinputPointer(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter) {
  return std::make_unique<UinputPointer>(std::move(device), reporter);
}

}  // namespace fw::uinput
