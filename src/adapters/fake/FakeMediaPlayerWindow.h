#pragma once
#include "platform/MediaPlayerWindow.h"

namespace fw::fake {

class Transcript;

// A player window that exists or not; records `winamp ID` for every
// command it receives.
class FakeMediaPlayerWindow : public MediaPlayerWindow {
 public:
  explicit FakeMediaPlayerWindow(Transcript& transcript) : transcript_(transcript) {}
  void setExists(bool exists) { exists_ = exists; }

  bool exists() override { return exists_; }
  void sendCommand(int id) override;

 private:
  Transcript& transcript_;
  bool exists_ = false;
};

}  // namespace fw::fake
