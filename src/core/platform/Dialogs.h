#pragma once
// Message boxes and file dialogs. Each call returns when the user has
// answered; timers go on ticking while a box is open.
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // An information box with an OK button.
  virtual void message(std::string_view text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool confirm(std::string_view text) = 0;
  // The full path of the chosen file, or nothing when cancelled.
  virtual std::optional<std::string> openFile(std::string_view filter) = 0;
  virtual std::optional<std::string> saveFile(std::string_view filter) = 0;
  // The file the current KeyMap was loaded from, saved to or switched to:
  // the next file dialog opens in its folder.
  virtual void showFolderOf(std::string_view file) = 0;
  // The toolkit's default error box for a failure no handler caught.
  virtual void error(std::string_view text) = 0;
  // The program ends at the system's request and no one may be asked any
  // more: every box and dialog still open closes as if cancelled (a
  // question as No, a file dialog with no file), and every later one is
  // answered so at once, without being shown.
  virtual void dismissAll() = 0;
};

}  // namespace fw
