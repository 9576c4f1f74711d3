/*
 * Passes command ids on to the player's window while one exists.
 */
#include "actions/WinampControl.h"

#include "platform/MediaPlayerWindow.h"

namespace fw {

void WinampControl::command(int id) {
  if (window_.exists()) window_.sendCommand(id);
}

}  // namespace fw
