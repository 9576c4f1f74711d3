#include "ControlWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstdint>
#include <optional>

#include "ControlLook.h"
#include "MemoText.h"
#include "PathField.h"
#include "PictureWidget.h"
#include "Pictures.h"
#include "PointerInput.h"
#include "QtText.h"
#include "model/Control.h"
#include "text/DisplayText.h"

namespace fw::ui {

namespace {

using K = ControlKind;

QWidget* makeButton(Control& c, QWidget* parent) {
  auto* button = new QPushButton(parent);
  QObject::connect(button, &QPushButton::clicked, button, [&c] {
    if (c.onClick) c.onClick();
  });
  return button;
}

QWidget* makeLabel(Control& c, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TranslucentBackground);
  // A label's text starts at its top left corner, whatever its height.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  new PointerInput(c, *label);
  return label;
}

QWidget* makeEdit(Control& c, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(true);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&c](const QString& text) {
    c.setText(fromQt(text));
    if (c.onChange) c.onChange();
  });
  return edit;
}

void showMemo(class MemoField& memo, const Control& c);

// A memo that knows which text of its model it shows: the model's text
// counts of rewrites when drawn, and how many bytes of it. Out of sight
// its text waits, and catches up once it is shown.
class MemoField : public QPlainTextEdit {
 public:
  MemoField(const Control& model, QWidget* parent) : QPlainTextEdit(parent), model(model) {}
  const Control& model;
  bool drawn = false;
  bool waiting = false;
  std::uint64_t rewrites = 0;
  std::size_t bytes = 0;
  bool utf8 = true;

 protected:
  void showEvent(QShowEvent* event) override {
    QPlainTextEdit::showEvent(event);
    if (waiting) showMemo(*this, model);
  }
};

QWidget* makeMemo(Control& c, QWidget* parent) {
  auto* memo = new MemoField(c, parent);
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [&c, memo] {
    c.setText(memoTyped(memo->toPlainText(), c.text()));
    if (c.onChange) c.onChange();
  });
  new PointerInput(c, *memo->viewport());
  return memo;
}

QWidget* makeCheckBox(Control& c, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  QObject::connect(box, &QCheckBox::clicked, box, [&c](bool checked) {
    c.setChecked(checked);
    if (c.onClick) c.onClick();
  });
  return box;
}

void showItems(QComboBox& combo, const Control& c);

// A drop-down list that lets its model fill it anew before it opens, and
// shows the new rows at once (a model's changes are otherwise drawn once
// the event is handled, when the list would be open already).
class DropDownList : public QComboBox {
 public:
  DropDownList(Control& c, QWidget* parent) : QComboBox(parent), c_(c) {}

  void showPopup() override {
    if (c_.onDropDown) {
      c_.onDropDown();
      showItems(*this, c_);
    }
    QComboBox::showPopup();
  }

 private:
  Control& c_;
};

// A typed text goes to the model as it is committed; the model decides
// whether it becomes a row.
void takeTypedText(QComboBox& combo, Control& c) {
  combo.setEditable(true);
  combo.setLineEdit(new PathField(&combo));
  combo.setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, [&combo, &c] {
    const std::string text = c.itemForShown(fromQt(combo.currentText().trimmed()));
    if (text != c.text() && c.onTextEntered) c.onTextEntered(text);
  });
}

QWidget* makeComboBox(Control& c, QWidget* parent) {
  auto* combo = new DropDownList(c, parent);
  if (c.editable()) takeTypedText(*combo, c);
  QObject::connect(combo, &QComboBox::activated, combo, [&c](int index) {
    c.setItemIndex(index);
    if (c.onChange) c.onChange();
  });
  return combo;
}

QWidget* makeListBox(Control& c, QWidget* parent) {
  auto* list = new QListWidget(parent);
  // A row longer than the list is cut at its right, as a list box of the
  // design does: a scroll bar there would hide the last of the rows its
  // height holds.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(list, &QListWidget::itemClicked, list, [&c, list](QListWidgetItem* item) {
    c.setItemIndex(list->row(item));
    if (c.onClick) c.onClick();
  });
  return list;
}

QWidget* makePicture(Control& c, QWidget* parent) {
  auto* picture = new PictureWidget(parent);
  new PointerInput(c, *picture);
  return picture;
}

QWidget* makePanel(Control& c, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  auto* caption = new QLabel(panel);
  caption->setObjectName(QStringLiteral("caption"));
  caption->setAlignment(Qt::AlignCenter);
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  new PointerInput(c, *panel);
  return panel;
}

// The player's own buttons; it is driven by the program alone.
QWidget* makeMediaPlayer(QWidget* parent) {
  auto* player = new QFrame(parent);
  auto* row = new QHBoxLayout(player);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (auto arrow : {Qt::RightArrow, Qt::NoArrow}) {
    auto* button = new QToolButton(player);
    button->setArrowType(arrow);
    if (arrow == Qt::NoArrow) button->setText(QStringLiteral("\u25A0"));
    button->setEnabled(false);
    row->addWidget(button);
  }
  return player;
}

void showItems(QComboBox& combo, const Control& c) {
  const QSignalBlocker quiet(combo);
  QStringList rows;
  for (std::size_t i = 0; i < c.items().size(); ++i) rows << toQt(c.itemLabel(i));
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
  if (rows != shown) {
    combo.clear();
    combo.addItems(rows);
  }
  combo.setCurrentIndex(c.itemIndex());
  // A narrow field shows the end of a path, where the device's name is.
  if (combo.lineEdit()) {
    if (c.itemIndex() < 0) combo.setEditText(QString());
    combo.lineEdit()->setCursorPosition(static_cast<int>(combo.lineEdit()->text().size()));
  }
}

void showItems(QListWidget& list, const Control& c) {
  const QSignalBlocker quiet(list);
  QStringList rows;
  for (const auto& item : c.items()) rows << toQt(item);
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
  if (rows != shown) {
    list.clear();
    list.addItems(rows);
  }
  list.setCurrentRow(c.itemIndex());
}

// The log pane grows by one entry at a time: only the new tail is laid
// out, since laying out the whole text again for every log line cost
// milliseconds per phone key.
bool appendTail(MemoField& memo, const Control& c) {
  if (!memo.drawn || memo.rewrites != c.textRewrites()) return false;
  const std::optional<QString> tail = memoShownTail(c.text(), memo.bytes, memo.utf8);
  if (!tail) return false;
  if (!tail->isEmpty()) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    end.insertText(*tail);
  }
  return true;
}

void showWhole(MemoField& memo, const Control& c) {
  const QString text = memoShown(c.text());
  if (memo.toPlainText() != text) memo.setPlainText(text);
  memo.utf8 = isValidUtf8(c.text());
}

void showMemo(MemoField& memo, const Control& c) {
  if (memo.isReadOnly() != c.readOnly()) memo.setReadOnly(c.readOnly());
  const bool scrolls = c.scrollBars() == "ssVertical";
  const auto vertical = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (memo.verticalScrollBarPolicy() != vertical) memo.setVerticalScrollBarPolicy(vertical);
  if (memo.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (memo.drawn && memo.rewrites == c.textRewrites() && memo.bytes == c.text().size()) return;
  // Beyond the narrow window's edge, or in a window gone to the tray, the
  // log pane's text is not laid out at all until it comes into sight.
  memo.waiting = !memo.isVisible() || memo.visibleRegion().isEmpty();
  if (memo.waiting) return;
  {
    const QSignalBlocker quiet(memo);
    if (!appendTail(memo, c)) showWhole(memo, c);
  }
  memo.drawn = true;
  memo.rewrites = c.textRewrites();
  memo.bytes = c.text().size();
  memo.moveCursor(scrolls ? QTextCursor::End : QTextCursor::Start);
}

void showEdit(QLineEdit& edit, const Control& c) {
  edit.setReadOnly(c.readOnly());
  // Tab passes over an edit the user cannot change.
  edit.setFocusPolicy(c.readOnly() ? Qt::ClickFocus : Qt::StrongFocus);
  const QString text = toQt(c.text());
  if (edit.text() != text) edit.setText(text);
}

void showPanel(QFrame& panel, const Control& c) {
  auto* caption = panel.findChild<QLabel*>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly);
  caption->setText(toQt(c.caption()));
  caption->setGeometry(panel.rect());
}

void showContent(QWidget& w, const Control& c, std::string_view formName) {
  switch (c.kind()) {
    case K::Button: static_cast<QPushButton&>(w).setText(toQt(c.caption())); break;
    case K::Label: static_cast<QLabel&>(w).setText(toQt(c.caption())); break;
    case K::Edit: showEdit(static_cast<QLineEdit&>(w), c); break;
    case K::Memo: showMemo(static_cast<MemoField&>(w), c); break;
    case K::CheckBox: {
      auto& box = static_cast<QCheckBox&>(w);
      box.setText(toQt(c.caption()));
      box.setChecked(c.checked());
      break;
    }
    case K::ComboBox: showItems(static_cast<QComboBox&>(w), c); break;
    case K::ListBox: showItems(static_cast<QListWidget&>(w), c); break;
    case K::Image: static_cast<PictureWidget&>(w).setPicture(picturePath(formName, c.picture())); break;
    case K::Panel: showPanel(static_cast<QFrame&>(w), c); break;
    case K::MenuItem:
    case K::MediaPlayer: break;
  }
}

}  // namespace

QWidget* makeControlWidget(Control& c, QWidget* parent) {
  switch (c.kind()) {
    case K::Button: return makeButton(c, parent);
    case K::Label: return makeLabel(c, parent);
    case K::Edit: return makeEdit(c, parent);
    case K::Memo: return makeMemo(c, parent);
    case K::CheckBox: return makeCheckBox(c, parent);
    case K::ComboBox: return makeComboBox(c, parent);
    case K::ListBox: return makeListBox(c, parent);
    case K::Image: return makePicture(c, parent);
    case K::Panel: return makePanel(c, parent);
    case K::MediaPlayer: return makeMediaPlayer(parent);
    case K::MenuItem: return nullptr;
  }
  return nullptr;
}

void showControl(QWidget& widget, const Control& c, std::string_view formName) {
  showContent(widget, c, formName);
  showLook(widget, c);
  placeControl(widget, c);
  if (c.kind() == K::Panel) showPanel(static_cast<QFrame&>(widget), c);
  // Shown or moved into sight just now.
  if (waitsForSight(widget)) showMemo(static_cast<MemoField&>(widget), c);
}

bool waitsForSight(const QWidget& widget) {
  const auto* memo = dynamic_cast<const MemoField*>(&widget);
  return memo && memo->waiting;
}

}  // namespace fw::ui
