#include "linux/kde/KdeKeys.h"

#include <wayland-client.h>

#include <algorithm>
#include <string>

#include "fake-input-client.h"
#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/kde/KdeConnection.h"

namespace fw::kde {

namespace {
constexpr std::string_view kService = "Tastatur";
}  // namespace

KdeKeys::KdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, connection_->whyNoFakeInput()) {
  if (gate_.available()) gate_.using_("org_kde_kwin_fake_input auf " + connection_->name());
}

KdeKeys::~KdeKeys() {
  if (connected())
    while (!down_.empty()) letGo(down_.back().key);
  connection_->flush();
}

bool KdeKeys::connected() {
  if (!connection_->lost()) return true;
  down_.clear();
  return false;
}

void KdeKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open() || !connected()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (flags & KEYEVENTF_KEYUP)
    keyUp(vk, extended);
  else
    keyDown(vk, extended);
  if (!connection_->flush()) down_.clear();
}

void KdeKeys::keyDown(std::uint8_t vk, bool extended) {
  const unsigned key = evdev::evdevKeyFor(vk, extended);
  if (!key) return gate_.failed("Tastencode " + std::to_string(vk) + " steht f\xFCr keine Taste");
  // A press of a key already down is a repeat of it: a fresh stroke, as a
  // client ignores a second press without a release between.
  if (isDown(key)) send(key, false);
  send(key, true);
  down_.push_back({vk, extended, key});
}

void KdeKeys::keyUp(std::uint8_t vk, bool extended) {
  const auto it = std::find_if(down_.begin(), down_.end(),
                               [&](const Down& d) { return d.vk == vk && d.extended == extended; });
  const unsigned key = it != down_.end() ? it->key : evdev::evdevKeyFor(vk, extended);
  // The further key-ups of a repeated key find it up already.
  if (key && isDown(key)) letGo(key);
}

void KdeKeys::letGo(unsigned key) {
  send(key, false);
  std::erase_if(down_, [&](const Down& d) { return d.key == key; });
}

void KdeKeys::send(unsigned key, bool press) {
  org_kde_kwin_fake_input_keyboard_key(connection_->fakeInput(), key,
                                       press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

bool KdeKeys::isDown(unsigned key) const {
  return std::any_of(down_.begin(), down_.end(), [&](const Down& d) { return d.key == key; });
}

std::unique_ptr<KeyInjector> makeKdeKeys(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter) {
  return std::make_unique<KdeKeys>(std::move(connection), reporter);
}

}  // namespace fw::kde
