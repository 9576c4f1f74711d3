#pragma once
#include "platform/KeyInjector.h"

namespace fw::fake {

class Transcript;

// Records `keybd VK SCAN FLAGS`.
class RecordingKeyInjector : public KeyInjector {
 public:
  explicit RecordingKeyInjector(Transcript& transcript) : transcript_(transcript) {}
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;

 private:
  Transcript& transcript_;
};

}  // namespace fw::fake
