#pragma once
// Message boxes and file dialogs on QMessageBox and QFileDialog. Every call
// runs the box's own nested event loop (exec()), so the program's timers and
// the serial port go on while the user thinks; it returns once answered.
// Boxes are titled "Fernwink" and centred over the window in front once it
// is shown, else on the screen. Texts are the core's byte strings, shown through fw::displayText.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace fw::qt {

class QtDialogs : public Dialogs {
 public:
  static constexpr const char* kTitle = "Fernwink";

  QtDialogs() = default;
  // The window boxes belong to; nullptr (the default) for none. The
  // adapter does not own it and forgets it when it is destroyed.
  void setMainWindow(QWidget* window) { parent_ = window; }
  // Asked at each box: the window the user is working in (a dialog over
  // the main window), which the box belongs to, so that closing the box
  // brings that window back and not one behind it; nullptr: the main one.
  void setWindowInFront(std::function<QWidget*()> front) { front_ = std::move(front); }
  // Where a file dialog opens before any file was chosen: a folder the
  // user can write (the program's, where the last KeyMap is, else the
  // documents), never the folder the program was started from.
  void setStartFolder(QString folder) { lastFolder_ = std::move(folder); }
  // Runs before a box's text goes to standard error instead, so that the
  // log lines waiting to be written come first.
  void setBeforeStandardError(std::function<void()> before) { beforeStandardError_ = std::move(before); }
  void showFolderOf(std::string_view file) override;

  void message(std::string_view text) override;
  bool confirm(std::string_view text) override;
  std::optional<std::string> openFile(std::string_view filter) override;
  std::optional<std::string> saveFile(std::string_view filter) override;
  void error(std::string_view text) override;
  // Rejects the boxes open, innermost first; what is asked afterwards goes
  // to standard error instead.
  void dismissAll() override;

  // The core's filter, pairs of description and patterns all separated by
  // '|' ("KeyMaps|*.kmap|Wav|*.wav;*.wave"), as a QFileDialog name filter
  // ("KeyMaps (*.kmap);;Wav (*.wav *.wave)"). Empty for an empty filter,
  // which lets the dialog show every file.
  static QString nameFilter(std::string_view filter);

 private:
  std::optional<std::string> chooseFile(std::string_view filter, bool forSaving);
  int runBox(int icon, std::string_view text, int buttons, int defaultButton);
  // The dialog's exec(), known as open meanwhile; nested ones stack.
  int run(QDialog& dialog);
  // True, with a line on standard error, when nothing may be shown any more.
  bool notShown(std::string_view what) const;
  QWidget* owner() const;

  QPointer<QWidget> parent_;
  std::function<QWidget*()> front_;
  std::function<void()> beforeStandardError_;
  std::vector<QPointer<QDialog>> open_;
  bool dismissed_ = false;
  // Where the last chosen file was: the next dialog opens there.
  QString lastFolder_;
};

}  // namespace fw::qt
