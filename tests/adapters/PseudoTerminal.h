#pragma once
// A pseudo-terminal pair made by the test itself: the adapter opens the
// slave as its serial port, the test plays the phone on the master.
#include <string>

namespace fw::test {

class PseudoTerminal {
 public:
  // Fails the calling test (ADD_FAILURE) when no pair can be made.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string& slavePath() const { return slavePath_; }
  int slaveFd() const { return slave_; }

  void send(const std::string& bytes);
  // What the master has received so far, without waiting.
  std::string readAvailable();
  // The phone goes away: the slave side sees a hang-up.
  void closeMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace fw::test
