#include "linux/kde/KdeKeys.h"

#include <wayland-client.h>

#include <algorithm>
#include <string>

#include "fake-input-client.h"
#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/kde/KdeConnection.h"
#include "text/Windows1252Literal.h"

namespace fw::kde {

namespace {
constexpr std::string_view kService = "Tastatur";
}  // namespace

KdeKeys::KdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, connection_->whyNoFakeInput()),
      held_([this](unsigned key, bool press) {
        send(key, press);
        return true;
      }) {
  if (gate_.available()) gate_.using_("org_kde_kwin_fake_input auf " + connection_->name());
}

KdeKeys::~KdeKeys() {
  if (connected())
    held_.releaseAll();
  connection_->flush();
}

bool KdeKeys::connected() {
  if (!connection_->lost()) return true;
  held_.forget();
  return false;
}

void KdeKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open() || !connected()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (!held_.event(vk, extended, flags & KEYEVENTF_KEYUP))
    gate_.failed("Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
  if (!connection_->flush()) held_.forget();
}

void KdeKeys::send(unsigned key, bool press) {
  org_kde_kwin_fake_input_keyboard_key(connection_->fakeInput(), key,
                                       press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

std::unique_ptr<KeyInjector> makeKdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter) {
  return std::make_unique<KdeKeys>(std::move(connection), reporter);
}

}  // namespace fw::kde
