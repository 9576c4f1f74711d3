#pragma once
// The media player's command window (Winamp's "Winamp v1.x").
namespace fw {

class MediaPlayerWindow {
 public:
  virtual ~MediaPlayerWindow() = default;
  // Looks the window up afresh.
  virtual bool exists() = 0;
  // Sends a command identifier and returns when the player has handled it.
  virtual void sendCommand(int id) = 0;
};

}  // namespace fw
