#include "ConnectNotingPort.h"

namespace fw::desktop {

// What the port hears goes to whoever the program set on this one.
ConnectNotingPort::ConnectNotingPort(SerialPort& port, std::function<void()> connected)
    : port_(port), connected_(std::move(connected)) {
  port_.onReceived = [this](const std::string& chunk) {
    if (onReceived) onReceived(chunk);
  };
  port_.onLost = [this](const std::string& reason) {
    if (onLost) onLost(reason);
  };
  port_.onDataLost = [this](const std::string& reason) {
    if (onDataLost) onDataLost(reason);
  };
  port_.onLossPending = [this] {
    if (onLossPending) onLossPending();
  };
  port_.onPortsChanged = [this] {
    if (onPortsChanged) onPortsChanged();
  };
}

bool ConnectNotingPort::open(const std::string& name, std::string& reason) {
  if (!port_.open(name, reason)) return false;
  connected_();
  return true;
}

void ConnectNotingPort::openAsync(const std::string& name, OpenDone done) {
  port_.openAsync(name, [this, done = std::move(done)](bool opened, const std::string& reason) {
    if (opened) connected_();
    done(opened, reason);
  });
}

}  // namespace fw::desktop
