#include "RecordingApplication.h"

#include "Transcript.h"

namespace fw::fake {

void RecordingApplication::quit() { transcript_.line("quit"); }

}  // namespace fw::fake
