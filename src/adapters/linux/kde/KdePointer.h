#pragma once
// The mouse pointer through KWin's fake input. As on every Wayland
// compositor a client can neither read nor set the global position: this
// one keeps where it has put the pointer itself (from 0,0 at start) and
// moves it by the difference, relative motion, so a move starts from
// wherever the user's own mouse left the pointer.
#include <memory>
#include <set>

#include "linux/x11/ServiceGate.h"
#include "platform/Pointer.h"

namespace fw::kde {

class KdeConnection;

class KdePointer : public Pointer {
 public:
  KdePointer(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~KdePointer() override;

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  void button(unsigned code, bool press);
  bool connected();

  std::shared_ptr<KdeConnection> connection_;
  PointerPosition position_;
  std::set<unsigned> buttonsDown_;
  x11::ServiceGate gate_;
};

std::unique_ptr<Pointer> makeKdePointer(std::shared_ptr<KdeConnection> connection, ServiceReporter& reporter);

}  // namespace fw::kde
