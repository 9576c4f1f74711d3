#pragma once
// The mouse pointer on the X server: read where it is, moved and clicked
// through XTest.
#include <memory>
#include <set>

#include "platform/Pointer.h"
#include "portable/HeldRecord.h"
#include "linux/x11/ServiceGate.h"

namespace fw::x11 {

class X11Connection;

class XTestPointer : public Pointer {
 public:
  // The buttons held down are kept in `held`, and those a killed run left
  // down are let go of here, as the keys do.
  XTestPointer(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter,
               std::unique_ptr<portable::HeldFileStore> held = nullptr);
  // Lets go of a button still down, as the keys do.
  ~XTestPointer() override;

  PointerPosition position() const override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  // The screen the pointer is on, with its position there; -1 for none.
  int pointerScreen(PointerPosition* where) const;
  void button(unsigned number, bool press);
  void letGoOfAbortedRun();

  std::shared_ptr<X11Connection> connection_;
  ServiceGate gate_;
  std::set<unsigned> buttonsDown_;
  portable::HeldRecord held_;
};

std::unique_ptr<Pointer> makeXTestPointer(std::shared_ptr<X11Connection> connection,
                                          ServiceReporter& reporter,
                                          std::unique_ptr<portable::HeldFileStore> held = nullptr);

}  // namespace fw::x11
