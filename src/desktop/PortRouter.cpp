#include "PortRouter.h"

#include "linux/bluez/BluezNames.h"

namespace fw::desktop {

PortRouter::PortRouter(SerialPort& devices, SerialPort& phones) : devices_(devices), phones_(phones) {
  hear(devices_);
  hear(phones_);
}

// What either port hears goes to whoever the program set on this one.
void PortRouter::hear(SerialPort& port) {
  port.onReceived = [this](const std::string& chunk) {
    if (onReceived) onReceived(chunk);
  };
  port.onLost = [this](const std::string& reason) {
    if (onLost) onLost(reason);
  };
  port.onDataLost = [this](const std::string& reason) {
    if (onDataLost) onDataLost(reason);
  };
  port.onLossPending = [this] {
    if (onLossPending) onLossPending();
  };
  port.onPortsChanged = [this] {
    if (onPortsChanged) onPortsChanged();
  };
}

SerialPort& PortRouter::portFor(const std::string& name) {
  return bluez::isBluetoothName(name) ? phones_ : devices_;
}

std::vector<std::string> PortRouter::availablePorts() {
  std::vector<std::string> names = devices_.availablePorts();
  for (std::string& phone : phones_.availablePorts()) names.push_back(std::move(phone));
  return names;
}

bool PortRouter::open(const std::string& name, std::string& reason) {
  close();
  active_ = &portFor(name);
  return active_->open(name, reason);
}

void PortRouter::openAsync(const std::string& name, OpenDone done) {
  close();
  active_ = &portFor(name);
  active_->openAsync(name, std::move(done));
}

void PortRouter::close() {
  if (active_) active_->close();
}

void PortRouter::write(std::string_view bytes) {
  if (active_) active_->write(bytes);
}

}  // namespace fw::desktop
