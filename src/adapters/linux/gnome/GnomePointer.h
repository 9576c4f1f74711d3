#pragma once
// The mouse pointer through mutter's remote-desktop session. Without a
// screen-cast stream of its own a session can only move the pointer
// relatively, and no one can read where it is: this one keeps where it has
// put the pointer itself (from 0,0 at start) and moves it by the
// difference, so a move starts from wherever the user's own mouse left it.
#include <memory>
#include <set>

#include "platform/Pointer.h"

namespace fw {
class ServiceReporter;
}

namespace fw::gnome {

class MutterSession;

class GnomePointer : public Pointer {
 public:
  GnomePointer(std::shared_ptr<MutterSession> session, ServiceReporter& reporter);
  // Lets go of a button still down, as the keys do.
  ~GnomePointer() override;

  PointerPosition position() const override { return position_; }
  void setPosition(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags) override;
  // Wheel notches, positive away from the user; not reached by the
  // actions yet.
  void scroll(int notches);

 private:
  void button(unsigned code, bool press);
  bool ready();

  std::shared_ptr<MutterSession> session_;
  ServiceReporter& reporter_;
  PointerPosition position_;
  std::set<unsigned> buttonsDown_;
  bool told_ = false;
};

std::unique_ptr<Pointer> makeGnomePointer(std::shared_ptr<MutterSession> session, ServiceReporter& reporter);

}  // namespace fw::gnome
