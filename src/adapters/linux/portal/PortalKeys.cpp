#include "linux/portal/PortalKeys.h"

#include <string>

#include "linux/portal/PortalSession.h"
#include "platform/ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw::portal {

namespace {
constexpr std::string_view kService = "Tastatur";
constexpr uint kReleased = 0, kPressed = 1;
}  // namespace

PortalKeys::PortalKeys(std::shared_ptr<PortalSession> session, ServiceReporter& reporter)
    : session_(std::move(session)), reporter_(reporter), held_([this](unsigned key, bool press) {
        return send(key, press);
      }) {}

PortalKeys::~PortalKeys() {
  forgetEnded();
  held_.releaseAll();
}

void PortalKeys::forgetEnded() {
  if (session_->ended() == ended_) return;
  ended_ = session_->ended();
  held_.forget();
}

// A key-down while the portal still asks is dropped, and so is its key-up:
// nothing is held that the desktop never saw pressed.
void PortalKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  forgetEnded();
  if (!session_->ready()) return;
  if (!told_) reporter_.using_(kService, "NotifyKeyboardKeycode von org.freedesktop.portal.RemoteDesktop");
  told_ = true;
  if (!held_.event(vk, flags & KEYEVENTF_EXTENDEDKEY, flags & KEYEVENTF_KEYUP))
    reporter_.failed(kService, "Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
}

bool PortalKeys::send(unsigned key, bool press) {
  if (!session_->granted()) return false;
  session_->notify("NotifyKeyboardKeycode", {static_cast<int>(key), press ? kPressed : kReleased});
  return true;
}

std::unique_ptr<KeyInjector> makePortalKeys(std::shared_ptr<PortalSession> session, ServiceReporter& reporter) {
  return std::make_unique<PortalKeys>(std::move(session), reporter);
}

}  // namespace fw::portal
