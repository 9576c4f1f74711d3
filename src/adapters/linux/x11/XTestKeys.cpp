#include "linux/x11/XTestKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <string>

#include "linux/x11/VirtualKeyKeysyms.h"
#include "linux/x11/X11Connection.h"
#include "text/Windows1252Literal.h"

namespace fw::x11 {

namespace {

constexpr std::string_view kService = "Tastatur";
constexpr std::string_view kHeldKind = "x11 keys";

std::string keysymName(Keysym keysym) {
  const char* name = XKeysymToString(keysym);
  return name ? name : std::to_string(keysym);
}

}  // namespace

XTestKeys::XTestKeys(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter,
                     std::unique_ptr<portable::HeldFileStore> held)
    : connection_(std::move(connection)),
      gate_(reporter, kService, connection_->whyNoXTest()),
      repeat_(connection_->display()),
      held_(std::move(held), kHeldKind, 1, reporter, kService) {
  if (!gate_.available()) return;
  gate_.using_("XTest auf " + connection_->name());
  if (!repeat_.whyNot().empty())
    gate_.failed("die Tastenwiederholung des X-Servers bleibt an, " + repeat_.whyNot());
  letGoOfAbortedRun();
}

XTestKeys::~XTestKeys() {
  Display* display = connection_->display();
  if (!display) return;
  while (!down_.empty()) letGo(down_.back().keycode);
  XSync(display, False);
}

void XTestKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (flags & KEYEVENTF_KEYUP) {
    keyUp(vk, extended);
  } else {
    keyDown(vk, extended);
  }
  pushOut();
}

// The server writes a key event to a client that records input (RECORD)
// only once it has output of its own for some client: after XFlush alone,
// the last key of a burst stayed in the server until the next one (a NoOp
// request did not help, having no reply). A request with a reply makes
// that output. Its reply is dropped unread when it comes, so nothing waits
// on a round trip, and the key and the request leave in one write.
void XTestKeys::pushOut() {
  xcb_connection_t* connection = XGetXCBConnection(connection_->display());
  xcb_discard_reply(connection, xcb_get_input_focus(connection).sequence);
  xcb_flush(connection);
}

void XTestKeys::keyDown(std::uint8_t vk, bool extended) {
  const unsigned keycode = keycodeFor(vk, extended, true);
  if (!keycode) return;
  Display* display = connection_->display();
  // A press of a key already down is a repeat of it; with the server's
  // own repeat off, the server would drop that press, so the repeat comes
  // as a fresh stroke.
  if (isDown(keycode)) XTestFakeKeyEvent(display, keycode, False, CurrentTime);
  XTestFakeKeyEvent(display, keycode, True, CurrentTime);
  down_.push_back({vk, extended, keycode});
  keepHeld();
}

void XTestKeys::keyUp(std::uint8_t vk, bool extended) {
  const auto it = std::find_if(down_.begin(), down_.end(),
                               [&](const Down& d) { return d.vk == vk && d.extended == extended; });
  // The keycode it went down with, even if the keymap changed since.
  const unsigned keycode = it != down_.end() ? it->keycode : keycodeFor(vk, extended, false);
  // The further key-ups of a repeated key find it up already.
  if (keycode && isDown(keycode)) letGo(keycode);
}

void XTestKeys::letGo(unsigned keycode) {
  XTestFakeKeyEvent(connection_->display(), keycode, False, CurrentTime);
  std::erase_if(down_, [&](const Down& d) { return d.keycode == keycode; });
  keepHeld();
}

void XTestKeys::keepHeld() {
  std::vector<portable::HeldCode> codes;
  for (const Down& d : down_) codes.push_back({d.keycode});
  held_.hold(std::move(codes));
}

// The server keeps a key of the XTest keyboard down after the client that
// pressed it is gone: nothing but a release lets go of it. Only keys the
// server still has down are released and named (it may have been
// restarted since), and only key codes it has.
void XTestKeys::letGoOfAbortedRun() {
  Display* display = connection_->display();
  int min = 0, max = 0;
  XDisplayKeycodes(display, &min, &max);
  const auto left = held_.leftBehind([&](const portable::HeldCode& code) {
    return code[0] >= static_cast<unsigned>(min) && code[0] <= static_cast<unsigned>(max);
  });
  if (left.empty()) return;
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  std::string names;
  for (const portable::HeldCode& code : left) {
    const unsigned keycode = code[0];
    if (!(keymap[keycode / 8] & (1 << (keycode % 8)))) continue;
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    const Keysym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
    names += (names.empty() ? "" : ", ") + (keysym ? keysymName(keysym) : "Tastencode " + std::to_string(keycode));
  }
  XSync(display, False);
  // The reporter's plain line: the service and what it did.
  if (!names.empty()) gate_.using_("Taste(n) von einem abgebrochenen Lauf losgelassen: " + names);
}

bool XTestKeys::isDown(unsigned keycode) const {
  return std::any_of(down_.begin(), down_.end(), [&](const Down& d) { return d.keycode == keycode; });
}

unsigned XTestKeys::keycodeFor(std::uint8_t vk, bool extended, bool tell) {
  const Keysym keysym = keysymFor(vk, extended);
  if (!keysym) {
    if (tell) gate_.failed("Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
    return 0;
  }
  followKeymapChanges();
  Display* display = connection_->display();
  unsigned keycode = XKeysymToKeycode(display, keysym);
  if (!keycode && standInFor(keysym)) keycode = XKeysymToKeycode(display, standInFor(keysym));
  if (!keycode && tell)
    gate_.failed("Tastencode " + std::to_string(vk) + ": " + keysymName(keysym) +
                 " fehlt in der Tastaturbelegung, nicht gesendet");
  return keycode;
}

// The user may switch the layout, or the server's repeat, while the program
// runs: the server tells every client, and Xlib's copy of the keymap is
// renewed from that notice. What the server has sent is read without
// waiting for it (no round trip before every key).
void XTestKeys::followKeymapChanges() {
  Display* display = connection_->display();
  while (XEventsQueued(display, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (repeat_.handle(event)) continue;
    if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
  }
}

std::unique_ptr<KeyInjector> makeXTestKeys(std::shared_ptr<X11Connection> connection,
                                           ServiceReporter& reporter,
                                           std::unique_ptr<portable::HeldFileStore> held) {
  return std::make_unique<XTestKeys>(std::move(connection), reporter, std::move(held));
}

}  // namespace fw::x11
