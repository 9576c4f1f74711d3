#pragma once
// The one serial port the core sees on a Linux desktop: the system's serial
// devices and the phones paired through BlueZ in one list, each name handed
// to the port that opens it ("bluetooth:ADDR" to BlueZ, the rest to the
// serial devices).
#include "platform/SerialPort.h"

namespace fw::desktop {

class PortRouter : public SerialPort {
 public:
  PortRouter(SerialPort& devices, SerialPort& phones);

  std::vector<std::string> availablePorts() override;
  std::string displayName(const std::string& name) override { return portFor(name).displayName(name); }
  bool deviceExists(const std::string& name) override { return portFor(name).deviceExists(name); }
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override;
  bool isOpen() const override { return active_ && active_->isOpen(); }
  void write(std::string_view bytes) override;

 private:
  SerialPort& portFor(const std::string& name);
  void hear(SerialPort& port);

  SerialPort& devices_;
  SerialPort& phones_;
  // The port of the last open: the one written to and closed.
  SerialPort* active_ = nullptr;
};

}  // namespace fw::desktop
