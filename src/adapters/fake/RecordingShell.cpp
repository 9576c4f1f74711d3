#include "RecordingShell.h"

#include "Transcript.h"

namespace fw::fake {

void RecordingShell::open(std::string_view target) { transcript_.line("open").str(target); }

}  // namespace fw::fake
