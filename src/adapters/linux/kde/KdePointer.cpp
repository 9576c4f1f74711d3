#include "linux/kde/KdePointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <string>

#include "linux/evdev/MouseButtons.h"
#include "fake-input-client.h"
#include "linux/kde/KdeConnection.h"

namespace fw::kde {

namespace {
constexpr std::string_view kService = "Maus";
}  // namespace

KdePointer::KdePointer(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, connection_->whyNoFakeInput()) {
  if (gate_.available()) gate_.using_("org_kde_kwin_fake_input auf " + connection_->name());
}

KdePointer::~KdePointer() {
  if (connected())
    while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
  connection_->flush();
}

bool KdePointer::connected() {
  if (!connection_->lost()) return true;
  buttonsDown_.clear();
  return false;
}

void KdePointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!gate_.open() || !connected()) return;
  const auto dx = static_cast<double>(x) - position_.x, dy = static_cast<double>(y) - position_.y;
  position_ = {x, y};
  org_kde_kwin_fake_input_pointer_motion(connection_->fakeInput(), wl_fixed_from_double(dx),
                                         wl_fixed_from_double(dy));
  if (!connection_->flush()) buttonsDown_.clear();
}

void KdePointer::mouse_event(std::uint32_t flags) {
  if (!gate_.open() || !connected()) return;
  const auto event = evdev::buttonEventFor(flags);
  if (!event) return gate_.failed("unbekanntes Mausereignis " + std::to_string(flags));
  button(event->code, event->press);
  if (!connection_->flush()) buttonsDown_.clear();
}

void KdePointer::button(unsigned code, bool press) {
  org_kde_kwin_fake_input_button(connection_->fakeInput(), code,
                                 press ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  if (press)
    buttonsDown_.insert(code);
  else
    buttonsDown_.erase(code);
}

std::unique_ptr<Pointer> makeKdePointer(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter) {
  return std::make_unique<KdePointer>(std::move(connection), reporter);
}

}  // namespace fw::kde
