#pragma once
// Which backend types the keys and moves the pointer: named by the user
// (--input=NAME, FERNWINK_INPUT=NAME) or chosen by what the session offers
// ("auto", the default). The adapters of the choice say in the log which
// one serves, as they always do.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyInjector.h"
#include "platform/Pointer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::x11 {
class X11Connection;
}

namespace fw::input {

enum class Backend { X11, Wlr, Kde, Gnome, Portal, Uinput };

// What the user asked for, and where it was said ("--input",
// "FERNWINK_INPUT"; empty for the default "auto").
struct Request {
  std::string name = "auto";
  std::string source;
};

// What the session offers, in auto's order; each is asked only when none
// before it has been found.
struct Offers {
  std::function<bool()> wayland;  // WAYLAND_DISPLAY names a compositor
  std::function<bool()> wlr;      // both wlroots virtual-input managers
  std::function<bool()> kde;      // KWin's fake input
  std::function<bool()> gnome;    // org.gnome.Mutter.RemoteDesktop on the session bus
  std::function<bool()> portal;   // the RemoteDesktop portal with keyboard and pointer
  std::function<bool()> uinput;   // /dev/uinput may be written
};

// auto's choice; X11 without a Wayland session or with nothing offered.
Backend choose(const Offers& offers);

// The names a user may give, "auto" first.
const std::vector<std::string_view>& backendNames();
std::string_view nameOf(Backend backend);

struct Devices {
  Backend backend = Backend::X11;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;
  // To be called at each connect of the link to the phone: a backend whose
  // grant was refused asks again (the portal). Does nothing elsewhere.
  std::function<void()> linkConnected = [] {};
};

// Opens the backend asked for, or the one `auto` picks. An unknown name is
// told and `auto` used instead; a named backend that is absent here is
// used all the same, its adapters telling why at the first key.
// `folder`: the program's folder, where a backend keeps what it must
// remember between runs (the portal's restore token); empty keeps nothing.
Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter,
                    const std::string& folder = "");

}  // namespace fw::input
