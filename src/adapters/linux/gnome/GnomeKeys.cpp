#include "linux/gnome/GnomeKeys.h"

#include <algorithm>
#include <string>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/gnome/MutterSession.h"
#include "platform/ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw::gnome {

namespace {
constexpr std::string_view kService = "Tastatur";
}  // namespace

GnomeKeys::GnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter)
    : session_(std::move(session)),
      reporter_(reporter),
      held_([this](unsigned key, bool press) {
        send(key, press);
        return true;
      }) {}

GnomeKeys::~GnomeKeys() {
  if (session_->lost()) return;
  held_.releaseAll();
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
  held_.forget();
  return false;
}

void GnomeKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!ready()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (!held_.event(vk, extended, flags & KEYEVENTF_KEYUP))
    reporter_.failed(kService, "Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
}

void GnomeKeys::send(unsigned key, bool press) {
  session_->notify("NotifyKeyboardKeycode", {QVariant::fromValue(static_cast<uint>(key)), press});
}

std::unique_ptr<KeyInjector> makeGnomeKeys(std::shared_ptr<MutterSession> session, ServiceReporter& reporter) {
  return std::make_unique<GnomeKeys>(std::move(session), reporter);
}

}  // namespace fw::gnome
