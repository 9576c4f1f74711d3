#pragma once
// The mouse pointer on a wlroots compositor's virtual pointer. A Wayland
// client can neither read nor set the global pointer position: this one
// keeps where it has put the pointer itself (from 0,0 at start) and moves
// it by the difference, relative motion, so a move starts from wherever
// the user's own mouse left the pointer.
#include <memory>
#include <set>

#include "platform/Pointer.h"
#include "linux/x11/ServiceGate.h"

struct zwlr_virtual_pointer_v1;

namespace fw::wlr {

class WaylandConnection;

class WlrPointer : public Pointer {
 public:
  WlrPointer(std::shared_ptr<WaylandConnection> connection, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~WlrPointer() override;

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  std::string setUp();
  void button(unsigned code, bool press);
  bool connected();

  std::shared_ptr<WaylandConnection> connection_;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
  PointerPosition position_;
  std::set<unsigned> buttonsDown_;
  x11::ServiceGate gate_;
};

std::unique_ptr<Pointer> makeWlrPointer(std::shared_ptr<WaylandConnection> connection,
                                        ServiceReporter& reporter);

}  // namespace fw::wlr
