#pragma once
// A tool window opened over the main window (the event editor, the settings
// dialog): centred on the main window each time it is shown.
#include "FormView.h"

namespace fw::ui {

class DialogView : public FormView {
 public:
  DialogView(Form& form, QWidget& mainWindow);

 protected:
  void placeOnScreen() override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget& mainWindow_;
};

}  // namespace fw::ui
