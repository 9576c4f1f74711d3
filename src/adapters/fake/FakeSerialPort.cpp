#include "FakeSerialPort.h"

#include "Transcript.h"

namespace fw::fake {

void FakeSerialPort::receive(const std::string& bytes) {
  if (!open_) {
    transcript_.line("rx").word("dropped");
    return;
  }
  {
    struct Receiving {
      bool& flag;
      ~Receiving() { flag = false; }
    } guard{receiving_};
    receiving_ = true;
    if (onReceived) onReceived(bytes);
  }
  if (!lostMeanwhile_) return;
  const std::string reason = std::move(*lostMeanwhile_);
  lostMeanwhile_.reset();
  if (onLost) onLost(reason);
}

void FakeSerialPort::lose(const std::string& reason) {
  if (open_) tellLost(reason);
}

void FakeSerialPort::tellLost(const std::string& reason) {
  if (!receiving_) {
    if (onLost) onLost(reason);
    return;
  }
  lostMeanwhile_ = reason;
  if (onLossPending) onLossPending();
}

// A hang-up reads as an I/O error on a Linux tty or Bluetooth device.
bool FakeSerialPort::hangUp() {
  if (!open_) return false;
  close();
  tellLost(openName_ + ": Input/output error");
  return true;
}

bool FakeSerialPort::open(const std::string& name, std::string& reason) {
  open_ = !failOpen_;
  openName_ = name;
  if (!open_) reason = failReason_;
  transcript_.line("serial").word("open").str(name).word("->").word(open_ ? "ok" : "fail");
  return open_;
}

void FakeSerialPort::changePorts(std::vector<std::string> ports) {
  ports_ = std::move(ports);
  if (onPortsChanged) onPortsChanged();
}

std::string FakeSerialPort::displayName(const std::string& name) {
  const auto shown = shown_.find(name);
  return shown == shown_.end() ? name : shown->second;
}

void FakeSerialPort::openAsync(const std::string& name, OpenDone done) {
  if (!openWaits_) return SerialPort::openAsync(name, std::move(done));
  openName_ = name;
  pending_ = std::move(done);
  transcript_.line("serial").word("opening").str(name);
}

void FakeSerialPort::finishOpen(bool opened, const std::string& reason) {
  if (!pending_) return;
  OpenDone done = std::move(pending_);
  pending_ = nullptr;
  open_ = opened;
  transcript_.line("serial").word("open").str(openName_).word("->").word(open_ ? "ok" : "fail");
  done(opened, opened ? std::string() : reason);
}

// Closing abandons an open that still waits: it never answers.
void FakeSerialPort::close() {
  if (pending_) {
    pending_ = nullptr;
    transcript_.line("serial").word("open").str(openName_).word("->").word("abandoned");
    return;
  }
  if (!open_) return;
  open_ = false;
  transcript_.line("serial").word("close");
}

void FakeSerialPort::write(std::string_view bytes) { transcript_.line("serial").word("write").str(bytes); }

}  // namespace fw::fake
