#pragma once
// The Sound port of the desktop program: beeps from the desktop's sound
// theme, sound files through the media player.
#include "linux/pulse/CanberraBeeps.h"
#include "linux/sound/MediaFilePlayer.h"
#include "platform/Sound.h"

namespace fw::sound {

class DesktopSound : public Sound {
 public:
  explicit DesktopSound(ServiceReporter& reporter,
                        std::chrono::milliseconds openLimit = MediaFilePlayer::kDefaultOpenLimit)
      : beeps_(reporter), files_(reporter, openLimit) {}

  void beep(Beep kind) override { beeps_.play(kind); }
  // The name's bytes are the file system's, as the file dialog gave them.
  bool open(std::string_view file) override;
  void play() override { files_.play(); }
  void stop() override { files_.stop(); }

  const MediaFilePlayer& files() const { return files_; }

 private:
  pulse::CanberraBeeps beeps_;
  MediaFilePlayer files_;
};

}  // namespace fw::sound
