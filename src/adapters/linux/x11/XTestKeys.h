#pragma once
// Windows key events on the X server's XTest keyboard.
#include <memory>
#include <vector>

#include "platform/KeyInjector.h"
#include "portable/HeldRecord.h"
#include "linux/x11/ServiceGate.h"
#include "linux/x11/XTestRepeatOff.h"

namespace fw::x11 {

class X11Connection;

class XTestKeys : public KeyInjector {
 public:
  // The keys held down are kept in `held` while they are, and those that a
  // run killed while it held them left down are let go of here, before the
  // first key (without `held`, nothing is kept).
  XTestKeys(std::shared_ptr<X11Connection> connection, ServiceReporter& reporter,
            std::unique_ptr<portable::HeldFileStore> held = nullptr);
  // Lets go of every key still down: the server would keep it pressed
  // after the program is gone.
  ~XTestKeys() override;

  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  struct Down {
    std::uint8_t vk;
    bool extended;
    unsigned keycode;
  };

  void keyDown(std::uint8_t vk, bool extended);
  void keyUp(std::uint8_t vk, bool extended);
  // Sends what is buffered so that every client sees the key at once.
  void pushOut();
  unsigned keycodeFor(std::uint8_t vk, bool extended, bool tell);
  void followKeymapChanges();
  bool isDown(unsigned keycode) const;
  void letGo(unsigned keycode);
  void keepHeld();
  void letGoOfAbortedRun();

  std::shared_ptr<X11Connection> connection_;
  ServiceGate gate_;
  XTestRepeatOff repeat_;
  std::vector<Down> down_;
  portable::HeldRecord held_;
};

std::unique_ptr<KeyInjector> makeXTestKeys(std::shared_ptr<X11Connection> connection,
                                           ServiceReporter& reporter,
                                           std::unique_ptr<portable::HeldFileStore> held = nullptr);

}  // namespace fw::x11
