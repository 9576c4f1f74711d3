#include "RecordingKeyInjector.h"

#include <string>

#include "Transcript.h"

namespace fw::fake {

void RecordingKeyInjector::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  transcript_.line("keybd")
      .word(std::to_string(vk))
      .word(std::to_string(scan))
      .word(std::to_string(flags));
}

}  // namespace fw::fake
