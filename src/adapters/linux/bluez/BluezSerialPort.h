#pragma once
// The paired phones as serial ports: "bluetooth:ADDR" for each phone that
// BlueZ lists as paired with a serial service, shown by its alias, opened
// through a Profile1 link (see ProfileLink) whose socket carries the AT
// commands. Received bytes reach the core as from any port (ReceivePump);
// the phone closing the link, a broken link, BlueZ taking it back and the
// device removed are each told once through onLost.
#include <QObject>
#include <memory>
#include <string>

#include "linux/dbus/BusConnection.h"
#include "PairedPhones.h"
#include "ProfileLink.h"
#include "platform/SerialPort.h"
#include "platform/TellOnce.h"
#include "qt/ReceivePump.h"

namespace fw {
class ServiceReporter;
}

namespace fw::bluez {

class BluezSerialPort : public SerialPort {
 public:
  static constexpr char kService[] = "Bluetooth";

  explicit BluezSerialPort(ServiceReporter& reporter);
  ~BluezSerialPort() override;

  std::vector<std::string> availablePorts() override;
  // True while the phone is paired and offers its serial service.
  bool deviceExists(const std::string& name) override;
  std::string displayName(const std::string& name) override;
  // A phone opens only without waiting (openAsync).
  bool open(const std::string& name, std::string& reason) override;
  void openAsync(const std::string& name, OpenDone done) override;
  void close() override;
  bool isOpen() const override;
  void write(std::string_view bytes) override;

 private:
  void openLoaded(const QString& address, OpenDone done);
  void opened(bool ok, const std::string& reason, OpenDone done);
  void readable();
  void lose(const std::string& why);
  void deviceRemoved(const QString& path);
  void letGo();

  ServiceReporter& reporter_;
  dbus::BusConnection bus_;
  TellOnce missing_;
  PairedPhones phones_;
  // Outlives every link's callbacks: an open asked for before BlueZ's tree
  // has been read is dropped when the port is closed or goes.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  ProfileLink* link_ = nullptr;
  bool open_ = false;
  qt::ReceivePump receiving_;
};

}  // namespace fw::bluez
