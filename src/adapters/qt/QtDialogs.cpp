#include "QtDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>

#include "text/DisplayText.h"
#include "text/Windows1252Literal.h"

namespace fw::qt {
namespace {

QString shown(std::string_view bytes) { return QString::fromStdString(displayText(bytes)); }

// Messages break their lines with a lone carriage return, which a label
// would not break at.
QString boxText(std::string_view bytes) {
  QString text = shown(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

// "*.mp3;*.wav" becomes "*.mp3 *.wav": the toolkit separates patterns by
// blanks, the core's filter text by semicolons.
QString patterns(const QString& core) {
  QStringList list = core.split(u';', Qt::SkipEmptyParts);
  for (QString& pattern : list) pattern = pattern.trimmed();
  list.removeAll(QString());
  return list.join(u' ');
}

}  // namespace

int QtDialogs::run(QDialog& dialog) {
  open_.emplace_back(&dialog);
  const int result = dialog.exec();
  open_.pop_back();
  return result;
}

// A box rejected here returns from its exec() once the loops above it
// have returned; a quit asked for meanwhile does not wait for it.
void QtDialogs::dismissAll() {
  dismissed_ = true;
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (*it) (*it)->reject();
}

bool QtDialogs::notShown(std::string_view what) const {
  if (!dismissed_) return false;
  if (beforeStandardError_) beforeStandardError_();
  std::fprintf(stderr, "fernwink: nicht gezeigt, das Programm endet: %s\n", terminalLogLine(what).c_str());
  return true;
}

// A window not shown yet (the main window while the first start welcomes
// the user) owns no box: one owned by it would sit at its unplaced corner,
// one without an owner sits centred on the screen, where the main window
// then appears under it.
QWidget* QtDialogs::owner() const {
  QWidget* front = front_ ? front_() : nullptr;
  QWidget* window = front ? front : parent_.data();
  return window && window->isVisible() ? window : nullptr;
}

// QMessageBox's static helpers are avoided: a box of our own lets the
// title, icon and parent be set in one place for every kind of box.
int QtDialogs::runBox(int icon, std::string_view text, int buttons, int defaultButton) {
  if (notShown(text)) return QMessageBox::NoButton;
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), kTitle, boxText(text),
                  QMessageBox::StandardButtons(buttons), owner());
  box.setDefaultButton(static_cast<QMessageBox::StandardButton>(defaultButton));
  return run(box);
}

void QtDialogs::message(std::string_view text) {
  runBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Closing the box without an answer (Escape, the close box) counts as No.
bool QtDialogs::confirm(std::string_view text) {
  return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void QtDialogs::error(std::string_view text) {
  runBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

QString QtDialogs::nameFilter(std::string_view filter) {
  const QStringList parts = shown(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString list = patterns(parts[i + 1]);
    if (list.isEmpty()) continue;
    filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), list);
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtDialogs::openFile(std::string_view filter) {
  return chooseFile(filter, false);
}

std::optional<std::string> QtDialogs::saveFile(std::string_view filter) {
  return chooseFile(filter, true);
}

void QtDialogs::showFolderOf(std::string_view file) {
  lastFolder_ = QFileInfo(QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(file.size()))))
                    .absolutePath();
}

// A fresh dialog each time, so that no file name carries over from the last
// use. The toolkit's own dialog is used on every desktop: it behaves the same
// everywhere and never adds an extension or asks about overwriting, both of
// which the program decides itself.
std::optional<std::string> QtDialogs::chooseFile(std::string_view filter, bool forSaving) {
  if (notShown(forSaving ? "ein Dateidialog zum Speichern" : "ein Dateidialog zum Öffnen"_cp1252)) return std::nullopt;
  QFileDialog dialog(owner(), kTitle, lastFolder_, nameFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (run(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(chosen.front()).absolutePath();
  return QFile::encodeName(chosen.front()).toStdString();
}

}  // namespace fw::qt
