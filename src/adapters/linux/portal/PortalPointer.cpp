#include "linux/portal/PortalPointer.h"

#include <string>

#include "linux/evdev/MouseButtons.h"
#include "linux/portal/PortalSession.h"
#include "platform/ServiceReporter.h"

namespace fw::portal {

namespace {
constexpr std::string_view kService = "Maus";
constexpr uint kVerticalAxis = 0;
constexpr uint kReleased = 0, kPressed = 1;
}  // namespace

PortalPointer::PortalPointer(std::shared_ptr<PortalSession> session, ServiceReporter& reporter)
    : session_(std::move(session)), reporter_(reporter) {}

PortalPointer::~PortalPointer() {
  if (session_->ended() != ended_ || !session_->granted()) return;
  while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
}

bool PortalPointer::ready() {
  if (session_->ended() != ended_) {
    ended_ = session_->ended();
    buttonsDown_.clear();
  }
  if (!session_->ready()) return false;
  if (!told_) reporter_.using_(kService, "NotifyPointerMotion von org.freedesktop.portal.RemoteDesktop");
  told_ = true;
  return true;
}

void PortalPointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!ready()) return;
  const double dx = static_cast<double>(x) - position_.x, dy = static_cast<double>(y) - position_.y;
  position_ = {x, y};
  session_->notify("NotifyPointerMotion", {dx, dy});
}

void PortalPointer::mouse_event(std::uint32_t flags) {
  if (!ready()) return;
  const auto event = evdev::buttonEventFor(flags);
  if (!event) return reporter_.failed(kService, "unbekanntes Mausereignis " + std::to_string(flags));
  button(event->code, event->press);
}

// The portal's discrete steps count towards the user, as a wheel's clicks
// do in libinput: a wheel turned away from the user scrolls up.
void PortalPointer::scroll(int notches) {
  if (!ready() || notches == 0) return;
  session_->notify("NotifyPointerAxisDiscrete", {QVariant::fromValue(kVerticalAxis), -notches});
}

void PortalPointer::button(unsigned code, bool press) {
  session_->notify("NotifyPointerButton", {static_cast<int>(code), press ? kPressed : kReleased});
  if (press)
    buttonsDown_.insert(code);
  else
    buttonsDown_.erase(code);
}

std::unique_ptr<Pointer> makePortalPointer(std::shared_ptr<PortalSession> session, ServiceReporter& reporter) {
  return std::make_unique<PortalPointer>(std::move(session), reporter);
}

}  // namespace fw::portal
