#pragma once
#include <functional>
#include <string>

#include "platform/Sound.h"

namespace fw::fake {

class Transcript;

// Records `beep info|error`, `sound open "FILE" -> ok|fail`, `sound play`
// and `sound stop`. A file opens when it exists, as `fileExists` tells.
class RecordingSound : public Sound {
 public:
  using Exists = std::function<bool(const std::string& file)>;
  RecordingSound(Transcript& transcript, Exists fileExists)
      : transcript_(transcript), fileExists_(std::move(fileExists)) {}

  void beep(Beep kind) override;
  bool open(std::string_view file) override;
  void play() override;
  void stop() override;

 private:
  Transcript& transcript_;
  Exists fileExists_;
};

}  // namespace fw::fake
