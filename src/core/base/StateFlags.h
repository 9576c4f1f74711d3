#pragma once
// The program-wide state variables. Flags hold 0 or 1, counters are signed
// 32-bit, texts are byte strings. Values are those after the main window's
// creation has reset them.
#include <cstdint>
#include <string>

#include "model/Component.h"

namespace fw {

struct StateFlags {
  std::uint8_t awaitKf1 = 0;              // a reply to the first enable command is awaited
  std::uint8_t awaitV2 = 0;               // a reply to the fallback enable command is awaited
  std::uint8_t optNoDiscon = 0;           // keep the port open when the handshake fails
  std::uint8_t optAutoTrenn = 0;          // closing the window while linked disconnects first
  std::uint8_t optNoSh = 0;               // no message boxes about sounds
  std::uint8_t awaitOff = 0;              // a reply to the disable command is awaited
  std::uint8_t closeAfterDisconnect = 0;  // close the window again once the port has closed
  std::uint8_t keyMapModified = 0;        // the KeyMap has unsaved changes
  std::uint8_t editExisting = 0;          // the event editor replaces the selected entry, else appends
  std::uint8_t freshPress = 0;            // set before each dispatch; a repeat started afresh clears it
  std::uint8_t firstShow = 1;             // the main window has not been shown yet
  std::uint8_t leftButtonHeld = 0;        // an action holds the left mouse button
  std::uint8_t autoconnectPending = 0;    // an automatic connect is scheduled
  std::uint8_t rightButtonHeld = 0;       // an action holds the right mouse button
  std::uint8_t pcKeyCapture = 0;          // the event editor captures a PC key
  std::uint8_t phoneKeyCapture = 0;       // the next phone key goes to the event editor
  std::string replyKf1;                   // the last chunk while awaitKf1 was set
  std::string replyV2;                    // the last chunk while awaitV2 was set
  std::string replyOff;                   // the last chunk while awaitOff was set
  std::string repeatKey;                  // the phone key the repeat timer dispatches again
  std::string leftClickKey;               // the phone key that pressed the left button
  std::string rightClickKey;              // the phone key that pressed the right button
  std::string pressFlag;                  // after the last ',' of the key line; "0" is a release
  std::string pendingVk;                  // the key to inject: a decimal code, "Tab" or "Druck"
  std::int32_t badStatusCount1 = 0;       // replies to the first enable command with neither OK nor ERROR
  std::int32_t badStatusCount2 = 0;       // replies to the fallback command with neither OK nor ERROR
  std::int32_t logLineCount = 0;          // log pane changes since its last automatic clearing
  std::int32_t aboutClickCount = 0;       // footer credit clicks; the fourth opens the wide view
  std::int32_t mouseSteps = 0;            // step counter of the mouse-move timers
  std::uint8_t muted = 0;                 // the mute toggle has muted the master volume
  std::uint8_t monitorOff = 0;            // the monitor toggle has switched the monitor off
  double mouseSpeed = 0.0;                // step size of the mouse moves, grown by acceleration

  // Every variable as name and value, in the order above.
  void describe(PropertyList& out) const;
};

}  // namespace fw
