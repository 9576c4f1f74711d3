#include "linux/wlr/WlrPointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <string>

#include "linux/evdev/MouseButtons.h"
#include "linux/wlr/WaylandConnection.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace fw::wlr {

namespace {

constexpr std::string_view kService = "Maus";

std::uint32_t milliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<std::chrono::milliseconds>(
                                        steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

WlrPointer::WlrPointer(std::shared_ptr<WaylandConnection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, setUp()) {
  if (gate_.available())
    gate_.using_("zwlr_virtual_pointer_v1 auf " + connection_->name());
}

std::string WlrPointer::setUp() {
  if (!connection_->whyNoVirtualInput().empty()) return connection_->whyNoVirtualInput();
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(connection_->pointerManager(),
                                                                    connection_->seat());
  if (!connection_->flush()) return "der Wayland-Compositor " + connection_->name() + " nimmt keine Maus an";
  return "";
}

WlrPointer::~WlrPointer() {
  if (connected())
    while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
  if (pointer_ && connection_->lost())
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(pointer_));
  else if (pointer_)
    zwlr_virtual_pointer_v1_destroy(pointer_);
  connection_->flush();
}

bool WlrPointer::connected() {
  if (!connection_->lost()) return true;
  buttonsDown_.clear();
  return false;
}

void WlrPointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!gate_.open() || !connected()) return;
  const auto dx = static_cast<double>(x) - position_.x, dy = static_cast<double>(y) - position_.y;
  position_ = {x, y};
  zwlr_virtual_pointer_v1_motion(pointer_, milliseconds(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
  zwlr_virtual_pointer_v1_frame(pointer_);
  if (!connection_->flush()) buttonsDown_.clear();
}

void WlrPointer::mouse_event(std::uint32_t flags) {
  if (!gate_.open() || !connected()) return;
  const auto event = evdev::buttonEventFor(flags);
  if (!event) return gate_.failed("unbekanntes Mausereignis " + std::to_string(flags));
  button(event->code, event->press);
  if (!connection_->flush()) buttonsDown_.clear();
}

void WlrPointer::button(unsigned code, bool press) {
  zwlr_virtual_pointer_v1_button(pointer_, milliseconds(), code,
                                 press ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  if (press)
    buttonsDown_.insert(code);
  else
    buttonsDown_.erase(code);
}

std::unique_ptr<Pointer> makeWlrPointer(std::shared_ptr<WaylandConnection> connection,
                                        ServiceReporter& reporter) {
  return std::make_unique<WlrPointer>(std::move(connection), reporter);
}

}  // namespace fw::wlr
