#pragma once
// The serial port to the phone (115200 baud, 8N1, no flow control, DTR and
// RTS off). Received data reaches the core as chunks through `onReceived`,
// never while the handler of the previous chunk still runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // The ports the port selector lists, in order.
  virtual std::vector<std::string> availablePorts() = 0;
  // How the port selector shows a port of the list: its name, or the phone
  // it reaches ("Nokia 6230i (Bluetooth)", "COM5 (Nokia 6230i)").
  virtual std::string displayName(const std::string& name) { return name; }
  // Whether a device path that the system's list lacks (a pseudo-terminal,
  // a Bluetooth device bound later) names an existing device.
  virtual bool deviceExists(const std::string& /*path*/) { return false; }
  // False, with the system's reason in `reason` ("Permission denied"),
  // when the port cannot be opened.
  virtual bool open(const std::string& name, std::string& reason) = 0;
  // Opens without making the caller wait: `done` is called once, with true,
  // or with false and the reason for the user, when the port is open or
  // cannot be opened, either before openAsync returns or later from the
  // event loop. A port whose open waits for a radio link (a Bluetooth
  // serial port, a phone reached through BlueZ) opens on another thread or
  // asynchronously, with a time-out of its own. close() abandons an open
  // still under way: its `done` is then never called. The default opens
  // with open() and calls `done` at once.
  using OpenDone = std::function<void(bool opened, const std::string& reason)>;
  virtual void openAsync(const std::string& name, OpenDone done) {
    std::string reason;
    const bool opened = open(name, reason);
    done(opened, reason);
  }
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual void write(std::string_view bytes) = 0;

  std::function<void(const std::string& chunk)> onReceived;
  // The list changed (a phone paired or removed): the selector lists anew.
  std::function<void()> onPortsChanged;
  // The device went away while open (a Bluetooth link lost, a hang-up).
  std::function<void(const std::string& reason)> onLost;
  // Received data was cut or dropped (a line cut off, a backlog past its
  // bound): a release in it may be lost.
  std::function<void(const std::string& reason)> onDataLost;
  // A loss (onLost or onDataLost) was seen while a handler of the core
  // still runs, say with a box open: its news waits until that handler has
  // returned, but what the program holds down on the PC must not wait with
  // it. Called at once, inside that handler; the news itself follows.
  std::function<void()> onLossPending;
};

}  // namespace fw
