#include "linux/gnome/GnomeKeys.h"

#include <algorithm>
#include <string>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/gnome/MutterSession.h"
#include "platform/ServiceReporter.h"

namespace fw::gnome {

namespace {
constexpr std::string_view kService = "Tastatur";
}  // namespace

GnomeKeys::GnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter)
    : session_(std::move(session)), reporter_(reporter) {}

GnomeKeys::~GnomeKeys() {
  if (session_->lost()) return;
  while (!down_.empty()) letGo(down_.back().key);
}

bool GnomeKeys::ready() {
  const std::string& why = session_->whyNotReady();
  if (!why.empty()) {
    if (!told_) reporter_.unavailable(kService, why);
    told_ = true;
    return false;
  }
  if (!told_) reporter_.using_(kService, "NotifyKeyboardKeycode von org.gnome.Mutter.RemoteDesktop");
  told_ = true;
  if (!session_->lost()) return true;
  down_.clear();
  return false;
}

void GnomeKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!ready()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (flags & KEYEVENTF_KEYUP)
    keyUp(vk, extended);
  else
    keyDown(vk, extended);
}

void GnomeKeys::keyDown(std::uint8_t vk, bool extended) {
  const unsigned key = evdev::evdevKeyFor(vk, extended);
  if (!key) return reporter_.failed(kService, "Tastencode " + std::to_string(vk) + " steht f\xFCr keine Taste");
  // A press of a key already down is a repeat of it: a fresh stroke, as
  // mutter counts a second press without a release as no new one.
  if (isDown(key)) send(key, false);
  send(key, true);
  down_.push_back({vk, extended, key});
}

void GnomeKeys::keyUp(std::uint8_t vk, bool extended) {
  const auto it = std::find_if(down_.begin(), down_.end(),
                               [&](const Down& d) { return d.vk == vk && d.extended == extended; });
  const unsigned key = it != down_.end() ? it->key : evdev::evdevKeyFor(vk, extended);
  // The further key-ups of a repeated key find it up already.
  if (key && isDown(key)) letGo(key);
}

void GnomeKeys::letGo(unsigned key) {
  send(key, false);
  std::erase_if(down_, [&](const Down& d) { return d.key == key; });
}

void GnomeKeys::send(unsigned key, bool press) {
  session_->notify("NotifyKeyboardKeycode", {QVariant::fromValue(static_cast<uint>(key)), press});
}

bool GnomeKeys::isDown(unsigned key) const {
  return std::any_of(down_.begin(), down_.end(), [&](const Down& d) { return d.key == key; });
}

std::unique_ptr<KeyInjector> makeGnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter) {
  return std::make_unique<GnomeKeys>(std::move(session), reporter);
}

}  // namespace fw::gnome
