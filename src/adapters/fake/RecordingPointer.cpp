#include "RecordingPointer.h"

#include <string>

#include "Transcript.h"

namespace fw::fake {

void RecordingPointer::setPosition(std::int32_t x, std::int32_t y) {
  position_ = {x, y};
  transcript_.line("cursor").word(std::to_string(x)).word(std::to_string(y));
}

void RecordingPointer::mouse_event(std::uint32_t flags) {
  transcript_.line("mouse").word(std::to_string(flags));
}

}  // namespace fw::fake
