#pragma once
// The mouse pointer on the uinput device: relative motion and buttons. A
// uinput mouse can neither read nor set the pointer's place on the screen:
// this one keeps where it has put the pointer itself (from 0,0 at start)
// and moves it by the difference, so a move starts from wherever the
// user's own mouse left the pointer.
#include <initializer_list>
#include <memory>
#include <string>
#include <set>

#include "platform/Pointer.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/x11/ServiceGate.h"

namespace fw::uinput {

class UinputDevice;

class UinputPointer : public Pointer {
 public:
  UinputPointer(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~UinputPointer() override;

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;

 private:
  void button(unsigned code, bool press);
  bool send(std::initializer_list<InputEvent> events, const std::string& what);

  std::shared_ptr<UinputDevice> device_;
  PointerPosition position_;
  std::set<unsigned> buttonsDown_;
  x11::ServiceGate gate_;
};

std::unique_ptr<Pointer> makeUinputPointer(std::shared_ptr<UinputDevice> device, ServiceReporter& reporter);

}  // namespace fw::uinput
