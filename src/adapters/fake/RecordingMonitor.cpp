#include "RecordingMonitor.h"

#include "Transcript.h"

namespace fw::fake {

void RecordingMonitor::setPower(bool on) { transcript_.line("monitor").word(on ? "on" : "off"); }

}  // namespace fw::fake
