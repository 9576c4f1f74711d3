#pragma once
// The program-wide state variables. Flags hold 0 or 1, counters are signed
// 32-bit, texts are byte strings. Values are those after the main window's
// creation has reset them.
#include <cstdint>
#include <string>

#include "model/Component.h"

namespace fw {

struct StateFlags {
  std::uint8_t awaitKf1 = 0;
  std::uint8_t awaitV2 = 0;
  std::uint8_t optNoDiscon = 0;
  std::uint8_t optAutoTrenn = 0;
  std::uint8_t optNoSh = 0;
  std::uint8_t awaitOff = 0;
  std::uint8_t closeAfterDisconnect = 0;
  std::uint8_t keyMapModified = 0;
  std::uint8_t editExisting = 0;
  std::uint8_t freshPress = 0;
  std::uint8_t firstShow = 1;
  std::uint8_t leftButtonHeld = 0;
  std::uint8_t autoconnectPending = 0;
  std::uint8_t rightButtonHeld = 0;
  std::uint8_t pcKeyCapture = 0;
  std::uint8_t phoneKeyCapture = 0;
  std::string replyKf1;
  std::string replyV2;
  std::string replyOff;
  std::string repeatKey;
  std::string leftClickKey;
  std::string rightClickKey;
  std::string pressFlag;
  std::string pendingVk;
  std::int32_t badStatusCount1 = 0;
  std::int32_t badStatusCount2 = 0;
  std::int32_t logLineCount = 0;
  std::int32_t aboutClickCount = 0;
  std::int32_t mouseSteps = 0;
  std::uint8_t muted = 0;
  std::uint8_t monitorOff = 0;
  double mouseSpeed = 0.0;

  // Every variable as name and value, in the order above.
  void describe(PropertyList& out) const;
};

}  // namespace fw
