#pragma once
// A serial port that lists the ports it is told, opens or fails as told, and
// records what the program does with it. As the desktop's ports do, it
// tells a loss that comes while a received-data handler runs (a box open
// inside it) only after that handler has returned, letting go at once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace fw::fake {

class Transcript;

class FakeSerialPort : public SerialPort {
 public:
  explicit FakeSerialPort(Transcript& transcript) : transcript_(transcript) {}

  void setPorts(std::vector<std::string> ports) { ports_ = std::move(ports); }
  // The list changes while the program runs (a phone paired or removed).
  void changePorts(std::vector<std::string> ports);
  void setDisplayName(const std::string& name, std::string shown) { shown_[name] = std::move(shown); }
  void setFailOpen(bool fail) { failOpen_ = fail; }
  // The reason a refused open gives; that of a port another program holds
  // unless told.
  void setFailReason(std::string reason) { failReason_ = std::move(reason); }
  // An open that waits (a radio link): openAsync answers only at
  // finishOpen, as a port that opens on another thread answers later.
  void setOpenWaits(bool waits) { openWaits_ = waits; }
  bool openWaiting() const { return static_cast<bool>(pending_); }
  void finishOpen(bool opened, const std::string& reason = "Host is down");
  // One received-data event; dropped (and recorded so) while closed.
  void receive(const std::string& bytes);
  // The other side hung up; `reason` is passed on as it is.
  void lose(const std::string& reason);
  // The other side hung up, told as the desktop's port tells it: the port
  // is already closed when the core hears of it, once, naming the port.
  // False when the port was not open.
  bool hangUp();

  std::vector<std::string> availablePorts() override { return ports_; }
  std::string displayName(const std::string& name) override;
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override;
  bool isOpen() const override { return open_; }
  void write(std::string_view bytes) override;

 private:
  void tellLost(const std::string& reason);

  Transcript& transcript_;
  std::vector<std::string> ports_;
  std::map<std::string, std::string> shown_;
  bool failOpen_ = false;
  std::string failReason_ = "Device or resource busy";
  bool openWaits_ = false;
  OpenDone pending_;
  bool open_ = false;
  std::string openName_;
  bool receiving_ = false;
  // A loss that came while a received-data handler ran.
  std::optional<std::string> lostMeanwhile_;
};

}  // namespace fw::fake
