#pragma once
// Plays key-script actions in order: waits take their time, and key actions
// hold back while the phone's key reporting is off.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KeyScript.h"
#include "Outbox.h"

namespace fw::phonesim {

class ScriptPlayer {
 public:
  using Sender = std::function<void(std::string bytes)>;

  void add(const std::vector<Action>& actions);
  // Sends what is due; stops at a wait that has not run out, or at a key
  // action while keys may not be sent.
  void play(Clock::time_point now, bool keysAllowed, const Sender& send);
  void setKeyForm(KeyForm form) { keyForm_ = form; }

  bool finished() const { return actions_.empty(); }
  // When the running wait ends; none when no wait runs.
  std::optional<Clock::time_point> nextDeadline() const { return waitEnd_; }

 private:
  std::deque<Action> actions_;
  std::optional<Clock::time_point> waitEnd_;
  KeyForm keyForm_ = KeyForm::AsWritten;
};

}  // namespace fw::phonesim
