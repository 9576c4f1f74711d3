#include "RecordingPower.h"

#include <string>

#include "Transcript.h"

namespace fw::fake {

void RecordingPower::schedule(PowerAction action, int seconds, std::string_view message) {
  transcript_.line("power")
      .word(action == PowerAction::Restart ? "restart" : "shutdown")
      .word(std::to_string(seconds))
      .str(message);
}

void RecordingPower::abort() { transcript_.line("power").word("abort"); }

}  // namespace fw::fake
