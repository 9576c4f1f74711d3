#pragma once
#include "platform/Shell.h"

namespace fw::fake {

class Transcript;

// Records `open "TARGET"`.
class RecordingShell : public Shell {
 public:
  explicit RecordingShell(Transcript& transcript) : transcript_(transcript) {}
  void open(std::string_view target) override;

 private:
  Transcript& transcript_;
};

}  // namespace fw::fake
