#pragma once
// A serial port that lists the ports it is told, opens or fails as told, and
// records what the program does with it.
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace fw::fake {

class Transcript;

class FakeSerialPort : public SerialPort {
 public:
  explicit FakeSerialPort(Transcript& transcript) : transcript_(transcript) {}

  void setPorts(std::vector<std::string> ports) { ports_ = std::move(ports); }
  void setFailOpen(bool fail) { failOpen_ = fail; }
  // One received-data event; dropped (and recorded so) while closed.
  void receive(const std::string& bytes);
  // The other side hung up; `reason` is passed on as it is.
  void lose(const std::string& reason);
  // The other side hung up, told as the desktop's port tells it: the port
  // is already closed when the core hears of it, once, naming the port.
  // False when the port was not open.
  bool hangUp();

  std::vector<std::string> availablePorts() override { return ports_; }
  bool open(const std::string& name, std::string& reason) override;
  void close() override;
  bool isOpen() const override { return open_; }
  void write(std::string_view bytes) override;

 private:
  Transcript& transcript_;
  std::vector<std::string> ports_;
  bool failOpen_ = false;
  bool open_ = false;
  std::string openName_;
};

}  // namespace fw::fake
