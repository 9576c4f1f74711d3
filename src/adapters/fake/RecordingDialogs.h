#pragma once
// Boxes and file dialogs answered from a queue, each recorded. A box can be
// held open for a while of virtual time, during which timers fire, until
// the boxes are dismissed.
#include <deque>
#include <optional>
#include <string>

#include "platform/Dialogs.h"

namespace fw::fake {

class Transcript;
class VirtualClock;

class RecordingDialogs : public Dialogs {
 public:
  RecordingDialogs(Transcript& transcript, VirtualClock& clock)
      : transcript_(transcript), clock_(clock) {}

  void queueAnswer(bool yes) { answers_.push_back(yes); }
  // A path, or nothing for cancel.
  void queueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  void holdNextBox(int ms) { boxWaitMs_ = ms; }

  void message(std::string_view text) override;
  bool confirm(std::string_view text) override;
  std::optional<std::string> openFile(std::string_view filter) override;
  std::optional<std::string> saveFile(std::string_view filter) override;
  void error(std::string_view text) override;
  // Kept, not recorded: where a dialog opens is the view's business.
  void showFolderOf(std::string_view file) override { folderOf_ = file; }
  const std::string& folderOf() const { return folderOf_; }
  // A box held open closes at once; later ones are still recorded, each
  // answered No or cancel whatever was queued.
  void dismissAll() override { dismissed_ = true; }
  bool dismissed() const { return dismissed_; }

 private:
  void keepOpen();
  std::optional<std::string> fileDialog(const char* kind, std::string_view filter);

  Transcript& transcript_;
  VirtualClock& clock_;
  std::deque<bool> answers_;
  std::deque<std::optional<std::string>> files_;
  int boxWaitMs_ = 0;
  bool dismissed_ = false;
  std::string folderOf_;
};

}  // namespace fw::fake
