#pragma once
// Beeps through MessageBeep (MB_ICONINFORMATION, MB_ICONERROR) and sound
// files through MCI, the media player service of winmm: the device is
// chosen by the file's extension as the system's MCI settings say (wav
// waveaudio, mp3 and wma mpegvideo), opened and waited for, so that open()
// knows at once whether the file can be played; play starts from the
// beginning and returns at once, stop halts it. The file stays open until
// the next open or the end.
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <string_view>

#include "platform/Sound.h"
#include "text/Windows1252Literal.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class WinSound : public Sound {
 public:
  static constexpr const char* kFilesService = "Sounddateien";
  static constexpr const char* kBeepService = "Signaltöne"_cp1252;

  // `reporter` hears of every beep or file that failed; it must outlive
  // the adapter.
  explicit WinSound(ServiceReporter& reporter);
  ~WinSound() override;
  WinSound(const WinSound&) = delete;
  WinSound& operator=(const WinSound&) = delete;

  void beep(Beep kind) override;
  // The name's bytes are in the ANSI code page, as the file dialog and the
  // KeyMap have them.
  bool open(std::string_view file) override;
  void play() override;
  void stop() override;

  // The MCI device of the open file, 0 when none is open.
  MCIDEVICEID device() const { return device_; }

 private:
  void close();
  void tell(const std::string& what, MCIERROR error);

  ServiceReporter& reporter_;
  MCIDEVICEID device_ = 0;
  std::string file_;
};

}  // namespace fw::windows
