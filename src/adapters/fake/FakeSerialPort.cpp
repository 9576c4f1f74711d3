#include "FakeSerialPort.h"

#include "Transcript.h"

namespace fw::fake {

void FakeSerialPort::receive(const std::string& bytes) {
  if (!open_) {
    transcript_.line("rx").word("dropped");
    return;
  }
  if (onReceived) onReceived(bytes);
}

void FakeSerialPort::lose(const std::string& reason) {
  if (open_ && onLost) onLost(reason);
}

// A hang-up reads as an I/O error on a Linux tty or Bluetooth device.
bool FakeSerialPort::hangUp() {
  if (!open_) return false;
  close();
  if (onLost) onLost(openName_ + ": Input/output error");
  return true;
}

// A refused open gives the reason of a port that another program holds.
bool FakeSerialPort::open(const std::string& name, std::string& reason) {
  open_ = !failOpen_;
  openName_ = name;
  if (!open_) reason = "Device or resource busy";
  transcript_.line("serial").word("open").str(name).word("->").word(open_ ? "ok" : "fail");
  return open_;
}

void FakeSerialPort::close() {
  if (!open_) return;
  open_ = false;
  transcript_.line("serial").word("close");
}

void FakeSerialPort::write(std::string_view bytes) { transcript_.line("serial").word("write").str(bytes); }

}  // namespace fw::fake
