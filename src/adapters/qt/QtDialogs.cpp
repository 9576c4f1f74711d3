#include "QtDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "text/DisplayText.h"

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

// QMessageBox's static helpers are avoided: a box of our own lets the
// title, icon and parent be set in one place for every kind of box.
int runBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, QtDialogs::kTitle, boxText(text), buttons, parent);
  box.setDefaultButton(defaultButton);
  return box.exec();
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

void QtDialogs::message(std::string_view text) {
  runBox(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Closing the box without an answer (Escape, the close box) counts as No.
bool QtDialogs::confirm(std::string_view text) {
  return runBox(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogs::error(std::string_view text) {
  runBox(parent_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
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

// A fresh dialog each time, so that no file name carries over from the last
// use. The toolkit's own dialog is used on every desktop: it behaves the same
// everywhere and never adds an extension or asks about overwriting, both of
// which the program decides itself.
std::optional<std::string> QtDialogs::chooseFile(std::string_view filter, bool forSaving) {
  QFileDialog dialog(parent_, kTitle, lastFolder_, nameFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  lastFolder_ = QFileInfo(chosen.front()).absolutePath();
  return QFile::encodeName(chosen.front()).toStdString();
}

}  // namespace fw::qt
