#pragma once
#include "platform/Tray.h"

namespace fw::fake {

class Transcript;

class RecordingTray : public Tray {
 public:
  explicit RecordingTray(Transcript& transcript) : transcript_(transcript) {}
  void setIcon(TrayIcon icon) override;
  void setTaskbarButtonVisible(bool visible) override;
  bool taskbarButtonVisible() const override { return taskbarVisible_; }
  // A desktop without tray icons, where told so.
  bool available() const override { return available_; }
  void setAvailable(bool available) { available_ = available; }

 private:
  Transcript& transcript_;
  bool taskbarVisible_ = true;
  bool available_ = true;
};

}  // namespace fw::fake
