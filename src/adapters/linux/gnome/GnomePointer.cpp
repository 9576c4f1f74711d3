#include "linux/gnome/GnomePointer.h"

#include <linux/input-event-codes.h>

#include <string>

#include "linux/evdev/MouseButtons.h"
#include "linux/gnome/MutterSession.h"
#include "platform/ServiceReporter.h"

namespace fw::gnome {

namespace {
constexpr std::string_view kService = "Maus";
constexpr uint kVerticalAxis = 0;
}  // namespace

GnomePointer::GnomePointer(std::shared_ptr<MutterSession> session, ServiceReporter& reporter)
    : session_(std::move(session)), reporter_(reporter) {}

GnomePointer::~GnomePointer() {
  if (session_->lost()) return;
  while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
}

bool GnomePointer::ready() {
  const std::string& why = session_->whyNotReady();
  if (!why.empty()) {
    if (!told_) reporter_.unavailable(kService, why);
    told_ = true;
    return false;
  }
  if (!told_) reporter_.using_(kService, "NotifyPointerMotionRelative von org.gnome.Mutter.RemoteDesktop");
  told_ = true;
  if (!session_->lost()) return true;
  buttonsDown_.clear();
  return false;
}

void GnomePointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!ready()) return;
  const double dx = static_cast<double>(x) - position_.x, dy = static_cast<double>(y) - position_.y;
  position_ = {x, y};
  session_->notify("NotifyPointerMotionRelative", {dx, dy});
}

void GnomePointer::mouse_event(std::uint32_t flags) {
  if (!ready()) return;
  const auto event = evdev::buttonEventFor(flags);
  if (!event) return reporter_.failed(kService, "unbekanntes Mausereignis " + std::to_string(flags));
  button(event->code, event->press);
}

void GnomePointer::scroll(int notches) {
  if (!ready() || notches == 0) return;
  // mutter's discrete steps count towards the user: a wheel turned away
  // from the user scrolls up.
  session_->notify("NotifyPointerAxisDiscrete", {QVariant::fromValue(kVerticalAxis), -notches});
}

void GnomePointer::button(unsigned code, bool press) {
  session_->notify("NotifyPointerButton", {static_cast<int>(code), press});
  if (press)
    buttonsDown_.insert(code);
  else
    buttonsDown_.erase(code);
}

std::unique_ptr<Pointer> makeGnomePointer(std::shared_ptr<MutterSession> session, ServiceReporter& reporter) {
  return std::make_unique<GnomePointer>(std::move(session), reporter);
}

}  // namespace fw::gnome
