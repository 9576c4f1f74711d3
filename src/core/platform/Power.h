#pragma once
// Restart and shutdown of the machine after a delay, and the abort of a
// pending one.
#include <string_view>

namespace fw {

enum class PowerAction { Restart, Shutdown };

class Power {
 public:
  virtual ~Power() = default;
  // The machine goes down `seconds` from now; `message` tells the users why.
  virtual void schedule(PowerAction action, int seconds, std::string_view message) = 0;
  virtual void abort() = 0;
};

}  // namespace fw
