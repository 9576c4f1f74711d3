#pragma once
// Commands to the media player's window, and the two timers that change
// its volume while their phone key is held.
namespace fw {

class MediaPlayerWindow;

inline constexpr int kWinampPrevious = 40044;
inline constexpr int kWinampPlay = 40045;
inline constexpr int kWinampPause = 40046;
inline constexpr int kWinampStop = 40047;
inline constexpr int kWinampNext = 40048;
inline constexpr int kWinampVolumeUp = 40058;
inline constexpr int kWinampVolumeDown = 40059;

class WinampControl {
 public:
  explicit WinampControl(MediaPlayerWindow& window) : window_(window) {}

  // Without a player window nothing happens.
  void command(int id);
  void wpvolupTimer() { command(kWinampVolumeUp); }
  void wpvoldownTimer() { command(kWinampVolumeDown); }

 private:
  MediaPlayerWindow& window_;
};

}  // namespace fw
