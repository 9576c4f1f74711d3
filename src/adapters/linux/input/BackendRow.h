#pragma once
// One row of the table of input backends: what types the keys and moves the
// pointer. A row says what the backend is called, what it is and when auto
// takes it (for --help), asks the session whether it offers the backend,
// and opens it. The choice, the names a user may give and the help are all
// made from the rows, in their order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyInjector.h"
#include "platform/Pointer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::x11 {
class X11Connection;
}

namespace fw::input {

// What a backend is asked and opened with.
struct Context {
  std::shared_ptr<x11::X11Connection> x11;
  ServiceReporter& reporter;
  // The program's folder, where a backend keeps what it must remember
  // between runs (the portal's restore token); empty keeps nothing.
  std::string folder;
};

struct Devices {
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;
  // To be called at each connect of the link to the phone: a backend whose
  // grant was refused asks again (the portal). Does nothing elsewhere.
  std::function<void()> linkConnected = [] {};
  // The name of the row that serves.
  std::string_view backend = {};
};

using Open = std::function<Devices(const Context&)>;

// A probe's answer: whether the session offers the backend.
struct Offer {
  bool offered = false;
  // Why not, where the probe can tell: the first such reason is told when
  // the session offers no backend at all.
  std::string whyNot;
  // The backend opened on what the probe opened to find out (a connection
  // to the compositor), so that nothing is opened twice; empty: the row's
  // own open.
  Open open;
};

struct BackendRow {
  std::string_view name;  // as --input and FERNWINK_INPUT give it
  std::string_view what;  // what it is, in a few words
  std::string_view when;  // when auto takes it ("where ...", "without ...")
  std::function<Offer(const Context&)> probe;
  Open open;
};

}  // namespace fw::input
