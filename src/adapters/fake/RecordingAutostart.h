#pragma once
#include <string>

#include "platform/Autostart.h"

namespace fw::fake {

class Transcript;

// Records `autostart set "COMMAND LINE"` and `autostart delete`. A refusal
// set with refuseWith() makes both fail with that reason, unrecorded.
class RecordingAutostart : public Autostart {
 public:
  explicit RecordingAutostart(Transcript& transcript) : transcript_(transcript) {}
  bool write(const AutostartEntry& entry, std::string& reason) override;
  bool remove(std::string& reason) override;

  void refuseWith(std::string reason) { refusal_ = std::move(reason); }

 private:
  bool refused(std::string& reason) const;

  Transcript& transcript_;
  std::string refusal_;
};

}  // namespace fw::fake
