#pragma once
// The mouse pointer on the X server: read where it is, moved and clicked
// through XTest.
#include <memory>
#include <set>

#include "platform/Pointer.h"
#include "linux/x11/ServiceGate.h"

namespace fw::x11 {

class X11Connection;

class XTestPointer : public Pointer {
 public:
  XTestPointer(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~XTestPointer() override;

  PointerPosition position() const override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  // The screen the pointer is on, with its position there; -1 for none.
  int pointerScreen(PointerPosition* where) const;
  void button(unsigned number, bool press);

  std::shared_ptr<X11Connection> connection_;
  ServiceGate gate_;
  std::set<unsigned> buttonsDown_;
};

std::unique_ptr<Pointer> makeXTestPointer(std::shared_ptr<X11Connection> connection,
                                          ServiceReporter& reporter);

}  // namespace fw::x11
