#include "FakeMediaPlayerWindow.h"

#include <string>

#include "Transcript.h"

namespace fw::fake {

void FakeMediaPlayerWindow::sendCommand(int id) { transcript_.line("winamp").word(std::to_string(id)); }

}  // namespace fw::fake
