#pragma once
// The phone's end of the line: a pseudo-terminal whose slave device the PC
// program opens as its serial port.
#include <cstddef>
#include <string>

#include "PhoneLine.h"

namespace fw::phonesim {

class PseudoTerminal : public PhoneLine {
 public:
  // Throws std::runtime_error naming the failing call.
  PseudoTerminal();
  ~PseudoTerminal() override;
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& devicePath() const { return path_; }

  int fd() const override { return master_; }
  // Bytes sent to the device that its reader has not taken yet.
  std::size_t unread() const override;

  // The phone's side, for a test that plays the phone itself: writes all of
  // `bytes` (false when the line took less), reads what has come without
  // waiting, and goes away, so that the device sees a hang-up.
  [[nodiscard]] bool send(const std::string& bytes);
  std::string readAvailable();
  void closeMaster();

 private:
  int master_ = -1;
  int slave_ = -1;  // held open so that a client's close never hangs the line up
  std::string path_;
};

}  // namespace fw::phonesim
