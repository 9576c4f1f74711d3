#pragma once
// The serial port as the program sees it, telling the input backend of
// each port opened: a backend whose grant was refused (the portal's
// dialog) asks again at the next connect, not at every key.
#include <functional>

#include "platform/SerialPort.h"

namespace fw::desktop {

class ConnectNotingPort : public SerialPort {
 public:
  ConnectNotingPort(SerialPort& port, std::function<void()> connected);

  std::vector<std::string> availablePorts() override { return port_.availablePorts(); }
  std::string displayName(const std::string& name) override { return port_.displayName(name); }
  bool deviceExists(const std::string& path) override { return port_.deviceExists(path); }
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override { port_.close(); }
  bool isOpen() const override { return port_.isOpen(); }
  void write(std::string_view bytes) override { port_.write(bytes); }

 private:
  SerialPort& port_;
  std::function<void()> connected_;
};

}  // namespace fw::desktop
