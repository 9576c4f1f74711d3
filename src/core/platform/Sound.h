#pragma once
// System beeps and the media player for sound files.
#include <string_view>

namespace fw {

enum class Beep { Information, Error };

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void beep(Beep kind) = 0;
  // Opens a sound file, closing the one still open; false when the file is
  // missing or cannot be played.
  virtual bool open(std::string_view file) = 0;
  // Plays the open file from its start / stops it; nothing is reported.
  virtual void play() = 0;
  virtual void stop() = 0;
};

}  // namespace fw
