#include "X11Fixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace fw::x11::test {

void X11Fixture::SetUp() {
  ASSERT_TRUE(server.start()) << server.error();
  client_ = XOpenDisplay(server.display().c_str());
  ASSERT_NE(client_, nullptr) << "no connection to " << server.display();
  ASSERT_TRUE(observer.start()) << "the RECORD observer did not start";
  marker_ = spareKeycode();
  ASSERT_NE(marker_, 0u) << "no empty keycode for the marker";
  connection = X11Connection::open(report);
  ASSERT_NE(connection->display(), nullptr) << connection->whyMissing();
}

void X11Fixture::TearDown() {
  if (client_) XCloseDisplay(client_);
  client_ = nullptr;
}

void X11Fixture::syncAdapters() const { XSync(connection->display(), False); }

unsigned X11Fixture::keycodeOf(unsigned long keysym) const {
  return XKeysymToKeycode(client(), keysym);
}

unsigned X11Fixture::spareKeycode() {
  Display* display = client();
  int min = 0, max = 0, perKeycode = 0;
  XDisplayKeycodes(display, &min, &max);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(min), max - min + 1, &perKeycode);
  unsigned found = 0;
  for (int code = std::max(min, static_cast<int>(lastSpare_) + 1); code <= max && !found; ++code) {
    bool empty = true;
    for (int i = 0; i < perKeycode; ++i) empty = empty && map[(code - min) * perKeycode + i] == NoSymbol;
    if (empty) found = static_cast<unsigned>(code);
  }
  XFree(map);
  lastSpare_ = found;
  return found;
}

unsigned X11Fixture::bindSpare(unsigned long keysym) {
  const unsigned keycode = spareKeycode();
  KeySym symbol = keysym;
  XChangeKeyboardMapping(client(), static_cast<int>(keycode), 1, &symbol, 1);
  XSync(client(), False);
  return keycode;
}

std::vector<std::string> X11Fixture::seen() {
  // Two connections are not ordered against each other: the adapter's
  // requests are all handled before the marker is sent.
  syncAdapters();
  XTestFakeKeyEvent(client(), marker_, True, CurrentTime);
  XTestFakeKeyEvent(client(), marker_, False, CurrentTime);
  XSync(client(), False);
  auto lines = observer.linesBefore(press(marker_));
  observer.linesBefore(release(marker_));
  return lines;
}

std::string press(unsigned keycode) { return "KeyPress " + std::to_string(keycode); }
std::string release(unsigned keycode) { return "KeyRelease " + std::to_string(keycode); }

}  // namespace fw::x11::test
