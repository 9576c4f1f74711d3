#pragma once
// Which backend types the keys and moves the pointer: named by the user
// (--input=NAME, FERNWINK_INPUT=NAME) or chosen by what the session offers
// ("auto", the default). The adapters of the choice say in the log which
// one serves, as they always do.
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

enum class Backend { X11, Wlr, Kde, Gnome, Uinput };

// What the user asked for, and where it was said ("--input",
// "FERNWINK_INPUT"; empty for the default "auto").
struct Request {
  std::string name = "auto";
  std::string source;
};

// The names a user may give, "auto" first.
const std::vector<std::string_view>& backendNames();
std::string_view nameOf(Backend backend);

struct Devices {
  Backend backend = Backend::X11;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;
};

// Opens the backend asked for, or the one `auto` picks. An unknown name is
// told and `auto` used instead; a named backend that is absent here is
// used all the same, its adapters telling why at the first key.
Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter);

}  // namespace fw::input
