#pragma once
// The monitor's power and the start of a program named by an entry.
#include <string>

namespace fw {

class Monitor;
class Shell;
struct StateFlags;

class SystemActions {
 public:
  // The length of "Programm starten: ", which the event editor writes
  // before the path.
  static constexpr std::size_t kProgramPrefix = 18;

  SystemActions(StateFlags& state, Monitor& monitor, Shell& shell)
      : state_(state), monitor_(monitor), shell_(shell) {}

  // Off, or on again: the program's own record of what it last sent.
  void toggleMonitor();
  // The path after the prefix goes to the shell's default handler as one
  // target; what becomes of it is not reported.
  void startProgram(const std::string& actionText);

 private:
  StateFlags& state_;
  Monitor& monitor_;
  Shell& shell_;
};

}  // namespace fw
