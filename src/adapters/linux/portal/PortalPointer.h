#pragma once
// The mouse pointer through the RemoteDesktop portal. Without a screen-cast
// stream a session can only move the pointer relatively, and no one can
// read where it is: this one keeps where it has put the pointer itself
// (from 0,0 at start) and moves it by the difference, so a move starts from
// wherever the user's own mouse left it.
#include <memory>
#include <set>

#include "platform/Pointer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::portal {

class PortalSession;

class PortalPointer : public Pointer {
 public:
  PortalPointer(std::shared_ptr<PortalSession> session, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~PortalPointer() override;

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;
  // Wheel notches, positive away from the user; not reached by the
  // actions yet.
  void scroll(int notches);

 private:
  bool ready();
  void button(unsigned code, bool press);

  std::shared_ptr<PortalSession> session_;
  ServiceReporter& reporter_;
  PointerPosition position_;
  std::set<unsigned> buttonsDown_;
  unsigned ended_ = 0;
  bool told_ = false;
};

std::unique_ptr<Pointer> makePortalPointer(std::shared_ptr<PortalSession> session, ServiceReporter& reporter);

}  // namespace fw::portal
