#pragma once
#include "platform/Application.h"

namespace fw::fake {

class Transcript;

class RecordingApplication : public Application {
 public:
  explicit RecordingApplication(Transcript& transcript) : transcript_(transcript) {}
  void quit() override;

 private:
  Transcript& transcript_;
};

}  // namespace fw::fake
