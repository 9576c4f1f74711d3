#pragma once
// The phone's event loop: the device, the key input and the timed writes.
#include <chrono>
#include <string>
#include <string_view>

#include "Keypad.h"
#include "Outbox.h"
#include "Phone.h"
#include "PhoneLine.h"
#include "ScriptPlayer.h"
#include "StopSignals.h"

namespace fw::phonesim {

// Where keys come from besides a script file that was loaded beforehand.
enum class KeyInput { Keyboard, ScriptStream, None };

struct SimulatorSettings {
  KeyInput input = KeyInput::None;
  int inputFd = 0;
  bool always = false;
  bool stay = false;
  bool verbose = false;
  std::string holdKeys;  // typed keys held until the next one (Keypad)
};

class Simulator {
 public:
  Simulator(PhoneLine& device, Phone& phone, StopSignals& signals, SimulatorSettings settings);

  void load(const std::vector<Action>& actions) { player_.add(actions); }
  // Runs until the end; the exit status.
  int run();
  // Whether the run ended because the program closed the line.
  bool hungUp() const { return hungUp_; }

 private:
  bool keysAllowed() const { return settings_.always || phone_.reportingOn(); }
  void send(std::string bytes, Clock::time_point notBefore);
  void step(Clock::time_point now);
  int pollOnce(Clock::time_point now);
  void readDevice(Clock::time_point now);
  void readInput();
  void typed(char c);
  void sendEdges(const std::vector<KeyEdge>& edges);
  void noteReporting();
  void letGoAtEnd();
  void streamed(std::string_view bytes);
  void streamLine(std::string_view line);
  bool scriptDone() const;
  int timeoutMs(Clock::time_point now) const;
  void log(std::string_view what, std::string_view bytes) const;

  PhoneLine& device_;
  Phone& phone_;
  StopSignals& signals_;
  SimulatorSettings settings_;
  Outbox outbox_;
  ScriptPlayer player_;
  Keypad keypad_;
  bool reportingShown_ = false;
  std::string partialLine_;
  int lineNumber_ = 0;
  bool inputOver_ = false;
  bool quit_ = false;
  bool hungUp_ = false;
  int status_ = 0;
  std::optional<Clock::time_point> drainEnd_;
};

}  // namespace fw::phonesim
