#include "linux/wlr/WlrKeys.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/wlr/UsKeymap.h"
#include "linux/wlr/WaylandConnection.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"
#include "virtual-keyboard-unstable-v1-client.h"

namespace fw::wlr {

namespace {

constexpr std::string_view kService = "Tastatur";
// xkb keycodes are evdev codes shifted by 8, an X11 inheritance.
constexpr unsigned kXkbOffset = 8;

std::uint32_t milliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<std::chrono::milliseconds>(
                                        steady_clock::now().time_since_epoch())
                                        .count());
}

// The compositor maps the keymap from a file of its own: an anonymous one.
int keymapFile(const std::string& text) {
  const int fd = memfd_create("fernwink-keymap", MFD_CLOEXEC);
  if (fd < 0) return -1;
  const char* at = text.c_str();
  std::size_t left = text.size() + 1;  // with its final NUL, as clients expect
  while (left > 0) {
    const ssize_t written = write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : EIO;
      close(fd);
      errno = error;
      return -1;
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  return fd;
}

}  // namespace

WlrKeys::WlrKeys(std::shared_ptr<WaylandConnection> connection, ServiceReporter& reporter)
    : connection_(std::move(connection)), gate_(reporter, kService, setUp()),
      held_([this](unsigned key, bool press) {
        send(key, press);
        return true;
      }) {
  if (gate_.available())
    gate_.using_("zwp_virtual_keyboard_v1 auf " + connection_->name());
}

std::string WlrKeys::setUp() {
  if (!connection_->whyNoVirtualInput().empty()) return connection_->whyNoVirtualInput();
  const KeymapText keymap = usKeymap();
  if (keymap.text.empty()) return keymap.error;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  keymap_ = xkb_keymap_new_from_string(context, keymap.text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                       XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_context_unref(context);
  if (!keymap_) return "die eigene Tastaturbelegung lässt sich nicht lesen"_cp1252;
  state_ = xkb_state_new(keymap_);
  const int fd = keymapFile(keymap.text);
  if (fd < 0) return withSystemMessage("die Tastaturbelegung lässt sich nicht ablegen"_cp1252, std::strerror(errno));
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(connection_->keyboardManager(),
                                                                      connection_->seat());
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(keymap.text.size() + 1));
  close(fd);
  // The seat has its keyboard (and the focused window hears of it) once
  // the compositor has taken the keymap: waited for here, not at the
  // first key.
  if (!connection_->roundtrip()) return "der Wayland-Compositor " + connection_->name() + " nimmt keine Tastatur an";
  return "";
}

WlrKeys::~WlrKeys() {
  if (connected())
    held_.releaseAll();
  if (keyboard_ && connection_->lost())
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(keyboard_));
  else if (keyboard_)
    zwp_virtual_keyboard_v1_destroy(keyboard_);
  connection_->flush();
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
}

bool WlrKeys::connected() {
  if (!connection_->lost()) return true;
  held_.forget();
  return false;
}

void WlrKeys::keybd_event(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  if (!gate_.open() || !connected()) return;
  const bool extended = flags & KEYEVENTF_EXTENDEDKEY;
  if (!held_.event(vk, extended, flags & KEYEVENTF_KEYUP))
    gate_.failed("Tastencode " + std::to_string(vk) + " steht für keine Taste"_cp1252);
  if (!connection_->flush()) held_.forget();
}

void WlrKeys::send(unsigned key, bool press) {
  zwp_virtual_keyboard_v1_key(keyboard_, milliseconds(), key,
                              press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  const auto changed = xkb_state_update_key(state_, key + kXkbOffset, press ? XKB_KEY_DOWN : XKB_KEY_UP);
  if (!(changed & (XKB_STATE_MODS_EFFECTIVE | XKB_STATE_LAYOUT_EFFECTIVE))) return;
  zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
}

std::unique_ptr<KeyInjector> makeWlrKeys(std::shared_ptr<WaylandConnection> connection,
                                         ServiceReporter& reporter) {
  return std::make_unique<WlrKeys>(std::move(connection), reporter);
}

}  // namespace fw::wlr
