/*
 * Switches the monitor and starts programs through their ports.
 */
#include "actions/SystemActions.h"

#include "base/StateFlags.h"
#include "platform/Monitor.h"
#include "platform/Shell.h"
#include "text/Bytes.h"

namespace fw {

void SystemActions::toggleMonitor() {
  // The recorded flag alone decides the direction; the monitor itself is not asked.
  const bool turnOff = !state_.monitorOff;
  monitor_.setPower(!turnOff);
  state_.monitorOff = turnOff ? 1 : 0;
}

void SystemActions::startProgram(const std::string& actionText) {
  shell_.open(tailFrom(actionText, kProgramPrefix));
}

}  // namespace fw
