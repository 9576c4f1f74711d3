#include "linux/x11/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <string>

#include "linux/x11/X11Connection.h"

namespace fw::x11 {

namespace {

constexpr std::string_view kService = "Maus";
constexpr unsigned kLeftButton = 1;
constexpr unsigned kRightButton = 3;
constexpr std::string_view kHeldKind = "x11 buttons";

std::string buttonName(unsigned number) { return number == kLeftButton ? "links" : "rechts"; }

}  // namespace

XTestPointer::XTestPointer(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter,
                           std::unique_ptr<portable::HeldFileStore> held)
    : connection_(std::move(connection)),
      gate_(reporter, kService, connection_->whyNoXTest()),
      held_(std::move(held), kHeldKind, 1, reporter, kService) {
  if (!gate_.available()) return;
  gate_.using_("XTest auf " + connection_->name());
  letGoOfAbortedRun();
}

// As with the keys: only the buttons this adapter presses, and only those
// the server still has down.
void XTestPointer::letGoOfAbortedRun() {
  const auto left = held_.leftBehind(
      [](const portable::HeldCode& code) { return code[0] == kLeftButton || code[0] == kRightButton; });
  if (left.empty()) return;
  Display* display = connection_->display();
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  std::string names;
  for (const portable::HeldCode& code : left) {
    if (!(mask & (Button1Mask << (code[0] - 1)))) continue;
    XTestFakeButtonEvent(display, code[0], False, CurrentTime);
    names += (names.empty() ? "" : ", ") + buttonName(code[0]);
  }
  XSync(display, False);
  // The reporter's plain line: the service and what it did.
  if (!names.empty()) gate_.using_("Maustaste(n) von einem abgebrochenen Lauf losgelassen: " + names);
}

XTestPointer::~XTestPointer() {
  if (!connection_->display() || buttonsDown_.empty()) return;
  while (!buttonsDown_.empty()) button(*buttonsDown_.begin(), false);
  XSync(connection_->display(), False);
}

int XTestPointer::pointerScreen(PointerPosition* where) const {
  Display* display = connection_->display();
  for (int screen = 0; screen < ScreenCount(display); ++screen) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, RootWindow(display, screen), &root, &child, &rootX, &rootY, &winX,
                      &winY, &mask)) {
      if (where) *where = {rootX, rootY};
      return screen;
    }
  }
  return -1;
}

PointerPosition XTestPointer::position() const {
  PointerPosition where;
  if (!gate_.open()) return where;
  if (pointerScreen(&where) < 0) gate_.failed("der Mauszeiger ist auf keinem Bildschirm");
  return where;
}

void XTestPointer::setPosition(std::int32_t x, std::int32_t y) {
  if (!gate_.open()) return;
  Display* display = connection_->display();
  const int screen = pointerScreen(nullptr);
  if (screen < 0) return gate_.failed("der Mauszeiger ist auf keinem Bildschirm");
  // The protocol carries 16 bits: a point far off the screen, as a held
  // direction key reaches, would wrap round to the other side.
  const std::int32_t onX = std::clamp<std::int32_t>(x, 0, DisplayWidth(display, screen) - 1);
  const std::int32_t onY = std::clamp<std::int32_t>(y, 0, DisplayHeight(display, screen) - 1);
  XTestFakeMotionEvent(display, screen, onX, onY, CurrentTime);
  XFlush(connection_->display());
}

void XTestPointer::mouse_event(std::uint32_t flags) {
  if (!gate_.open()) return;
  switch (flags) {
    case MOUSEEVENTF_LEFTDOWN: button(kLeftButton, true); break;
    case MOUSEEVENTF_LEFTUP: button(kLeftButton, false); break;
    case MOUSEEVENTF_RIGHTDOWN: button(kRightButton, true); break;
    case MOUSEEVENTF_RIGHTUP: button(kRightButton, false); break;
    default: return gate_.failed("unbekanntes Mausereignis " + std::to_string(flags));
  }
  XFlush(connection_->display());
}

void XTestPointer::button(unsigned number, bool press) {
  XTestFakeButtonEvent(connection_->display(), number, press ? True : False, CurrentTime);
  if (press)
    buttonsDown_.insert(number);
  else
    buttonsDown_.erase(number);
  std::vector<portable::HeldCode> codes;
  for (unsigned down : buttonsDown_) codes.push_back({down});
  held_.hold(std::move(codes));
}

std::unique_ptr<Pointer> makeXTestPointer(std::shared_ptr<X11Connection> connection,
                                          ServiceReporter& reporter,
                                          std::unique_ptr<portable::HeldFileStore> held) {
  return std::make_unique<XTestPointer>(std::move(connection), reporter, std::move(held));
}

}  // namespace fw::x11
