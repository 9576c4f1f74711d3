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

 private:
  Transcript& transcript_;
  bool taskbarVisible_ = true;
};

}  // namespace fw::fake
