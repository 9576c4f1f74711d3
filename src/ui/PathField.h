#pragma once
// The text field of the port selector. A device path is often wider than
// the field: while the user is not typing in it, the field shows the end
// of the path, where the device's name is, in whole characters after an
// ellipsis; the field's text stays the whole path.
#include <QLineEdit>

namespace fw::ui {

class PathField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // What the field shows while it has no focus.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textArea() const;
};

}  // namespace fw::ui
