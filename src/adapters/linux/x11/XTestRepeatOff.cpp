#include "linux/x11/XTestRepeatOff.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <string_view>

namespace fw::x11 {

namespace {

// The XTest keyboard the server pairs with the core keyboard.
bool isXTestKeyboard(const XIDeviceInfo& device, int master) {
  return device.use == XISlaveKeyboard && device.attachment == master &&
         std::string_view(device.name).find("XTEST") != std::string_view::npos;
}

}  // namespace

XTestRepeatOff::XTestRepeatOff(Display* display) : display_(display) {
  if (!display_) return;
  whyNot_ = findDevices();
  if (!whyNot_.empty()) {
    xtest_ = -1;
    return;
  }
  repeatedAtStart_ = repeats(xtest_);
  XkbSelectEvents(display_, static_cast<unsigned>(xtest_), XkbControlsNotifyMask,
                  XkbControlsNotifyMask);
  if (repeatedAtStart_) setXTestRepeat(false);
}

XTestRepeatOff::~XTestRepeatOff() {
  if (xtest_ < 0) return;
  // The user's keyboards have what the user set while Fernwink ran.
  const std::vector<int> others = otherSlaves();
  const bool on = others.empty() ? repeatedAtStart_ : repeats(others.front());
  if (on) setXTestRepeat(true);
  XSync(display_, False);
}

std::string XTestRepeatOff::findDevices() {
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor))
    return "der X-Server hat kein XKEYBOARD";
  int xiOpcode = 0, xiEvent = 0, xiError = 0;
  if (!XQueryExtension(display_, "XInputExtension", &xiOpcode, &xiEvent, &xiError))
    return "der X-Server hat kein XInput";
  int xiMajor = 2, xiMinor = 0;
  if (XIQueryVersion(display_, &xiMajor, &xiMinor) != Success) return "der X-Server hat kein XInput 2";
  int pointer = 0;
  XIGetClientPointer(display_, None, &pointer);
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  // A client that never chose its pointer has the first master's (0 here).
  for (int i = 0; i < count && master_ < 0; ++i)
    if (devices[i].deviceid == pointer || (!pointer && devices[i].use == XIMasterPointer))
      master_ = devices[i].attachment;
  for (int i = 0; i < count; ++i)
    if (isXTestKeyboard(devices[i], master_)) xtest_ = devices[i].deviceid;
  XIFreeDeviceInfo(devices);
  if (master_ < 0) return "keine Haupttastatur am X-Server";
  if (xtest_ < 0) return "keine XTest-Tastatur am X-Server";
  return {};
}

std::vector<int> XTestRepeatOff::otherSlaves() const {
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  std::vector<int> slaves;
  for (int i = 0; i < count; ++i)
    if (devices[i].use == XISlaveKeyboard && devices[i].attachment == master_ &&
        devices[i].deviceid != xtest_)
      slaves.push_back(devices[i].deviceid);
  XIFreeDeviceInfo(devices);
  return slaves;
}

bool XTestRepeatOff::handle(const XEvent& event) {
  if (xtest_ < 0 || event.type != xkbEventBase_) return false;
  const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
  if (xkb.xkb_type != XkbControlsNotify || xkb.device != static_cast<unsigned>(xtest_)) return false;
  const auto& controls = reinterpret_cast<const XkbControlsNotifyEvent&>(event);
  if (controls.enabled_ctrls & XkbRepeatKeysMask) setXTestRepeat(false);
  return true;
}

bool XTestRepeatOff::repeats(int device) const {
  XkbDescPtr keyboard = XkbGetMap(display_, 0, static_cast<unsigned>(device));
  if (!keyboard) return false;
  const bool on = XkbGetControls(display_, XkbControlsEnabledMask, keyboard) == Success &&
                  (keyboard->ctrls->enabled_ctrls & XkbRepeatKeysMask);
  XkbFreeKeyboard(keyboard, 0, True);
  return on;
}

void XTestRepeatOff::setRepeat(int device, bool on) const {
  XkbChangeEnabledControls(display_, static_cast<unsigned>(device), XkbRepeatKeysMask,
                           on ? XkbRepeatKeysMask : 0);
}

bool XTestRepeatOff::masterFollowsXTest() const {
  int count = 0;
  XIDeviceInfo* master = XIQueryDevice(display_, master_, &count);
  bool follows = false;
  for (int i = 0; master && i < master->num_classes; ++i)
    follows = follows || (master->classes[i]->type == XIKeyClass && master->classes[i]->sourceid == xtest_);
  if (master) XIFreeDeviceInfo(master);
  return follows;
}

void XTestRepeatOff::setXTestRepeat(bool on) {
  if (masterFollowsXTest()) {
    // A change on the master reaches every slave: each other one gets back
    // what it had.
    const std::vector<int> others = otherSlaves();
    std::vector<bool> had;
    for (int slave : others) had.push_back(repeats(slave));
    setRepeat(master_, on);
    for (std::size_t i = 0; i < others.size(); ++i)
      if (had[i] != on) setRepeat(others[i], had[i]);
  }
  setRepeat(xtest_, on);
}

}  // namespace fw::x11
